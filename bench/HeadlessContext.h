// One offscreen GLES 2 context for a benchmark executable (SDL's offscreen
// video driver unless another is set), null when none can be made, and one
// whole frame drawn on it. The window is 768 x 1024 unless
// VELMORA_BENCH_SURFACE="<width>x<height>" says otherwise: instruction counts
// under valgrind use a tiny one, so that the software rasteriser's pixels,
// which are not counted, do not take hours (the frames the director draws
// keep their own size; only what lands in the window is clipped).
#pragma once

#include <cstdio>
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
    if (const char* surface = getenv("VELMORA_BENCH_SURFACE")) {
      int width = 0;
      int height = 0;
      if (sscanf(surface, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
        options.width = width;
        options.height = height;
      } else {
        engine::logError("bench", "VELMORA_BENCH_SURFACE=\"%s\" is not <width>x<height>: the window stays 768 x 1024", surface);
      }
    }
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
