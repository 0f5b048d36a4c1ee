// The GL context the engine draws into, implemented by the platform layer
// (SDL2 + EGL on the desktop). Owned by the host; engine thread only.
#pragma once

#include "engine/math/Geometry.h"

namespace engine {

class GLContext {
 public:
  virtual ~GLContext() = default;
  // Makes the context current on the calling thread.
  virtual bool makeCurrent() = 0;
  // Presents the default framebuffer (no-op for an offscreen surface).
  virtual void swapBuffers() = 0;
  // Size of the default framebuffer in pixels.
  virtual Size drawableSize() const = 0;
};

}  // namespace engine
