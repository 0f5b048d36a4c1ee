// Replays corpus files through a fuzz target without libFuzzer: every
// regular file under each folder (or each file) named on the command line,
// optionally only those ending in one of the --ext suffixes. A crash or a
// sanitizer report fails the run; the count of inputs fed is printed.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"

namespace {

bool wanted(const std::filesystem::path& file, const std::vector<std::string>& suffixes) {
  if (suffixes.empty()) return true;
  const std::string name = file.filename().string();
  for (const std::string& s : suffixes) {
    if (name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) return true;
  }
  return false;
}

void feed(const std::filesystem::path& file, int& count) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  ++count;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> suffixes;
  std::vector<std::filesystem::path> roots;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--ext" && i + 1 < argc) suffixes.emplace_back(argv[++i]);
    else roots.emplace_back(arg);
  }
  int count = 0;
  for (const auto& root : roots) {
    std::error_code error;
    if (std::filesystem::is_regular_file(root, error)) {
      feed(root, count);
      continue;
    }
    if (!std::filesystem::is_directory(root, error)) {
      std::fprintf(stderr, "replay: %s is neither a file nor a folder\n", root.c_str());
      return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.is_regular_file() && wanted(entry.path(), suffixes)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) feed(file, count);
  }
  std::printf("replayed %d inputs\n", count);
  return count > 0 ? 0 : 1;
}
