/*
 * Checks that the shared headless context gives a 64 x 64 OpenGL ES surface that can be cleared,
 * read back and presented without a GL error.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/GL.h"
#include "support/HeadlessGL.h"

namespace {

TEST(SdlGLContextTest, OffscreenContextIsGles2OfTheRequestedSize) {
  platform::SdlGLContext* context = testsupport::headlessContext();
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(context->makeCurrent());
  EXPECT_EQ(context->drawableSize(), engine::Size(64, 64));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(std::strncmp(version, "OpenGL ES ", 10), 0) << version;
  // Presenting an offscreen surface is harmless, and the default framebuffer stays drawable.
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Read before the swap, because the back buffer's content may be undefined afterwards.
  EXPECT_TRUE(testsupport::pixelNear(testsupport::readPixel(3, 3), engine::Color4B(0, 255, 0, 255)));
  context->swapBuffers();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
