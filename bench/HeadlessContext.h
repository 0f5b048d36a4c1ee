// One offscreen GLES 2 context for a benchmark executable (SDL's offscreen
// video driver unless another is set), null when none can be made, and one
// whole frame drawn on it.
#pragma once

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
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

// Draws `root` as a frame of its own and waits until the GPU has drawn it.
inline void drawFrame(engine::Renderer& renderer, const engine::ViewGeometry& view, engine::Node& root) {
  renderer.beginFrame(view);
  root.visit(renderer, engine::AffineTransform::identity());
  renderer.endFrame();
  glFinish();
}
}  // namespace bench
