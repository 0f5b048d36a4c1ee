// The desktop GL context: an OpenGL ES 2.0 context through SDL2 on a window,
// or on an offscreen surface when SDL_VIDEODRIVER=offscreen (Mesa llvmpipe,
// no display needed). Owned by the host or a test; engine thread only.
#pragma once

#include <memory>

#include "engine/render/GLContext.h"

struct SDL_Window;

namespace platform {

class SdlGLContext : public engine::GLContext {
 public:
  struct Options {
    const char* title = "Velmora";
    int width = 768;   // pixels
    int height = 1024;
    bool visible = true;  // false keeps a real window hidden (ignored offscreen)
  };

  // Initialises SDL video, opens the window and makes the context current.
  // Null (with a log line) when no GLES 2 context can be had.
  static std::unique_ptr<SdlGLContext> create(const Options& options);
  ~SdlGLContext() override;

  bool makeCurrent() override;
  void swapBuffers() override;
  engine::Size drawableSize() const override;
  SDL_Window* window() const { return window_; }

 private:
  SdlGLContext() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
};

}  // namespace platform
