#include "platform/gl/SdlGLContext.h"

#include <SDL.h>

#ifdef VELMORA_KEEP_GL_LIBRARIES_LOADED
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/base/Log.h"

namespace platform {

namespace {
constexpr const char* TAG = "GLContext";

#ifdef VELMORA_KEEP_GL_LIBRARIES_LOADED
// Leak-checked builds: when the last context goes, SDL unloads EGL and Mesa
// its driver, and what the driver's globals still held would be reported as
// leaks of modules that no longer exist (so no suppression can name them).
// Marking every library loaded by now (the GL stack among them) as never to
// be unloaded keeps those globals in the checker's scan to the end.
int keepLoaded(dl_phdr_info* library, size_t, void*) {
  if (library->dlpi_name[0] != '\0') dlopen(library->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

void keepGLLibrariesLoaded() { dl_iterate_phdr(keepLoaded, nullptr); }
#endif
}  // namespace

std::unique_ptr<SdlGLContext> SdlGLContext::create(const Options& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine::logError(TAG, "cannot start SDL video: %s", SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  std::unique_ptr<SdlGLContext> self(new SdlGLContext());
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.visible ? 0 : SDL_WINDOW_HIDDEN);
  self->window_ = SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
  if (!self->window_) {
    engine::logError(TAG, "cannot open a %dx%d GL window: %s", options.width, options.height, SDL_GetError());
    return nullptr;
  }
  self->context_ = SDL_GL_CreateContext(self->window_);
  if (!self->context_) {
    engine::logError(TAG, "cannot create an OpenGL ES 2 context: %s", SDL_GetError());
    return nullptr;
  }
  if (!self->makeCurrent()) return nullptr;
#ifdef VELMORA_KEEP_GL_LIBRARIES_LOADED
  keepGLLibrariesLoaded();
#endif
  engine::logInfo(TAG, "OpenGL ES context on the '%s' video driver", SDL_GetCurrentVideoDriver());
  return self;
}

SdlGLContext::~SdlGLContext() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlGLContext::makeCurrent() {
  if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
    engine::logError(TAG, "cannot make the GL context current: %s", SDL_GetError());
    return false;
  }
  return true;
}

void SdlGLContext::swapBuffers() { SDL_GL_SwapWindow(window_); }

engine::Size SdlGLContext::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return engine::Size(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace platform
