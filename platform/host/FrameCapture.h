// Screenshots of what the host has drawn: reads the default framebuffer back
// and writes it as an opaque PNG. Keeps its pixel buffer between shots.
// Owned by the host; engine thread (the GL context must be current).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class FrameCapture {
 public:
  // Reads `width` x `height` pixels of the default framebuffer (before the
  // buffers are swapped) into `path`. False with a log line on failure.
  bool savePng(const std::string& path, int width, int height);

 private:
  std::vector<uint8_t> pixels_;
};

}  // namespace platform
