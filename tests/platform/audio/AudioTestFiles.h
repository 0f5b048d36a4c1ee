// Small sound files written by the audio tests: a sine WAV of a given length
// and a file that no decoder accepts. They live in a temporary folder.
#pragma once

#include <string>

namespace audiotest {

// Writes a mono 16-bit 22050 Hz sine of `millis` ms and returns its path.
std::string writeSineWav(const std::string& name, int millis);
// Writes bytes that are no sound format and returns the path.
std::string writeGarbage(const std::string& name);
// The folder the files go to.
std::string scratchDir();

}  // namespace audiotest
