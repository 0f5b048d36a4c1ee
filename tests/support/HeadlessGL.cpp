/*
 * Gives rendering tests one hidden 64 x 64 context and reads back what they draw. The fixture
 * makes the shared context current before it builds a renderer, since a test's GL calls need a
 * current context. A test can then draw, read a pixel and compare it channel by channel.
 */
#include "HeadlessGL.h"

#include <cstdlib>

#include "engine/base/Ref.h"

namespace testsupport {

platform::SdlGLContext* headlessContext() {
  // Created on the first call and kept until the process exits; a failed creation is kept too, so
  // later calls return null without trying again.
  static std::unique_ptr<platform::SdlGLContext> context = [] {
    platform::SdlGLContext::Options options;
    options.title = "test";
    options.width = 64;
    options.height = 64;
    options.visible = false;
    return platform::SdlGLContext::create(options);
  }();
  return context.get();
}

engine::Color4B readPixel(int x, int y) {
  uint8_t p[4] = {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return engine::Color4B(p[0], p[1], p[2], p[3]);
}

::testing::AssertionResult pixelNear(engine::Color4B actual, engine::Color4B expected, int tolerance) {
  const int a[4] = {actual.r, actual.g, actual.b, actual.a};
  const int e[4] = {expected.r, expected.g, expected.b, expected.a};
  for (int i = 0; i < 4; ++i) {
    if (std::abs(a[i] - e[i]) > tolerance) {
      return ::testing::AssertionFailure() << "pixel (" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3]
                                           << ") is not within " << tolerance << " of (" << e[0] << ", " << e[1]
                                           << ", " << e[2] << ", " << e[3] << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

engine::ViewGeometry pixelView(int width, int height) {
  const engine::Size size(static_cast<float>(width), static_cast<float>(height));
  return engine::ViewGeometry::noBorder(size, size);
}

void HeadlessGLTest::SetUp() {
  platform::SdlGLContext* context = headlessContext();
  ASSERT_NE(context, nullptr) << "no headless GLES 2 context (is SDL_VIDEODRIVER=offscreen set?)";
  ASSERT_TRUE(context->makeCurrent());
  renderer_ = std::make_unique<engine::Renderer>();
}

void HeadlessGLTest::TearDown() {
  // Autoreleased objects go while the renderer still exists, and the error check comes last so
  // that it also covers errors raised by this cleanup.
  engine::AutoreleasePool::shared().drain();
  renderer_.reset();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace testsupport
