// Headless OpenGL ES 2 for tests: one offscreen SDL/EGL context per test
// process (Mesa llvmpipe under SDL_VIDEODRIVER=offscreen), a fixture that
// makes it current with a fresh renderer, and probe-pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "platform/gl/SdlGLContext.h"

namespace testsupport {

// The process-wide context; null when none can be created (logged).
platform::SdlGLContext* headlessContext();

// Reads one pixel (origin bottom-left) of the bound framebuffer.
engine::Color4B readPixel(int x, int y);

// Passes when every channel is within `tolerance` of the expected value.
::testing::AssertionResult pixelNear(engine::Color4B actual, engine::Color4B expected, int tolerance = 2);

// Frame geometry of `size` x `size` pixels at scale 1 (design space = pixels).
engine::ViewGeometry pixelView(int width, int height);

class HeadlessGLTest : public ::testing::Test {
 protected:
  // Side of the offscreen surface, in pixels.
  static constexpr int SURFACE = 64;

  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace testsupport
