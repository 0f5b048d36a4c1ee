// What the fuzz targets share: a quiet engine, a scratch folder of the
// process for loaders that read files by name, and one offscreen GL context
// for loaders that build nodes and textures. Each target defines
// LLVMFuzzerTestOneInput; libFuzzer drives it, or ReplayMain feeds it the
// files of a corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Called first for every input: logging down to errors only (once), and what
// the previous input left to the autorelease pool released, as a frame would.
void startInput();
// Writes the input to a file in the process's scratch folder (its extension
// chosen by the caller) and returns the path; the folder goes at exit.
std::string writeInput(const uint8_t* data, size_t size, const std::string& name);
// The process's offscreen GL context made current with a renderer set on the
// director; false when there is none (the target then skips GL work).
bool withGL();

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
