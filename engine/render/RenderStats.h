// Counters for one frame (reset by Renderer::beginFrame) and the live GPU
// objects. Filled by the GL state cache and the renderer; engine thread only.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct RenderStats {
  // Per frame.
  uint32_t drawCalls = 0;
  uint32_t vertices = 0;
  uint32_t programSwitches = 0;
  uint32_t textureSwitches = 0;
  uint32_t blendSwitches = 0;  // blend function or equation changes
  uint32_t scissorSwitches = 0;
  uint32_t framebufferSwitches = 0;
  uint64_t bytesUploaded = 0;  // vertex data and texture pixels
  uint32_t nodesVisited = 0;   // visible nodes the frame's drawing walked through
  // Live objects (not reset).
  uint32_t liveTextures = 0;
  uint64_t liveTextureBytes = 0;
  uint32_t liveFramebuffers = 0;

  void resetFrameCounters() {
    const RenderStats live = *this;
    *this = RenderStats();
    liveTextures = live.liveTextures;
    liveTextureBytes = live.liveTextureBytes;
    liveFramebuffers = live.liveFramebuffers;
  }
};

}  // namespace engine
