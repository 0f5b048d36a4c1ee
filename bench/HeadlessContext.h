// One offscreen GLES 2 context for a benchmark executable (SDL's offscreen
// video driver unless another is set); null when none can be made.
#pragma once

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "platform/gl/SdlGLContext.h"

namespace bench {
inline platform::SdlGLContext* headlessContext() {
  static std::unique_ptr<platform::SdlGLContext> gl = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::setLogLevel(engine::LogLevel::Warning);
    platform::SdlGLContext::Options options;
    options.title = "bench";
    options.visible = false;
    return platform::SdlGLContext::create(options);
  }();
  return gl.get();
}
}  // namespace bench
