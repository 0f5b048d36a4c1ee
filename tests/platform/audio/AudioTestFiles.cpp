#include "AudioTestFiles.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace audiotest {
namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xff);
  out.push_back((v >> 8) & 0xff);
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}
void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::string scratchDir() {
  // One folder per process, gone when it exits: ctest runs the cases of this
  // file side by side, and each rewrites the same file names.
  static const testsupport::ScratchFolder folder("velmora-audio-test");
  return folder.path().string();
}

std::string writeSineWav(const std::string& name, int millis) {
  const uint32_t rate = 22050;
  const uint32_t samples = rate * static_cast<uint32_t>(millis) / 1000;
  std::vector<uint8_t> wav;
  putTag(wav, "RIFF");
  put32(wav, 36 + samples * 2);
  putTag(wav, "WAVE");
  putTag(wav, "fmt ");
  put32(wav, 16);
  put16(wav, 1);         // PCM
  put16(wav, 1);         // mono
  put32(wav, rate);
  put32(wav, rate * 2);  // bytes per second
  put16(wav, 2);         // block align
  put16(wav, 16);        // bits per sample
  putTag(wav, "data");
  put32(wav, samples * 2);
  for (uint32_t i = 0; i < samples; ++i) {
    const auto s = static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate));
    put16(wav, static_cast<uint16_t>(s));
  }
  const std::string path = scratchDir() + "/" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
  return path;
}

std::string writeGarbage(const std::string& name) {
  const std::string path = scratchDir() + "/" + name;
  std::ofstream(path, std::ios::binary) << "this is not a sound file, just some text bytes";
  return path;
}

}  // namespace audiotest
