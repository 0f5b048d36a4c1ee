// A process that opens a GL context, draws a frame, closes it, then loses
// one allocation of 28 bytes. The leak checker's report at exit must name
// exactly that allocation: leak checks are on where GL is used, and the GL
// stack's own bookkeeping (kept to the end of the process) is not counted.
#include <memory>

#include "engine/render/GL.h"
#include "platform/gl/SdlGLContext.h"

namespace {

int* volatile lastAllocation = nullptr;

// Out of line, so the pointer lives only in this call's frame and the global.
[[gnu::noinline]] void loseAnAllocation() {
  lastAllocation = new int[7];
  lastAllocation = nullptr;
}

}  // namespace

int main() {
  {
    platform::SdlGLContext::Options options;
    options.title = "leak probe";
    options.width = 16;
    options.height = 16;
    options.visible = false;
    std::unique_ptr<platform::SdlGLContext> context = platform::SdlGLContext::create(options);
    if (!context) return 2;
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    context->swapBuffers();
  }
  loseAnAllocation();
  return 0;
}
