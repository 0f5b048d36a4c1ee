/*
 * Draws quads and rectangles through the renderer into an off-screen surface, then checks the
 * pixels and the counters it keeps. The fixture opens a frame before each test; drawing gathers
 * into batches, and endFrame sends out what is left, so pixels and final counts are read after it.
 * The batching tests rely on one rule: a batch lasts until texture, blending, scissor, program or
 * target changes, or its buffer is full. Other tests cover colour arithmetic, points turned into
 * pixels, screen capture and shader errors. Coordinates start at the bottom left, as in OpenGL.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture.h"
#include "engine/sprite/RenderTexture.h"
#include "support/HeadlessGL.h"

namespace {

using engine::BlendEquation;
using engine::BlendFunc;
using engine::Color4B;
using engine::Quad;
using engine::RefPtr;
using engine::Texture;
using testsupport::pixelNear;
using testsupport::readPixel;

// A texture of one colour (premultiplied bytes given as they are stored).
RefPtr<Texture> solidTexture(Color4B c) {
  // Four equal RGBA pixels, so filtering between them cannot alter the colour.
  const uint8_t pixels[16] = {c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a};
  return RefPtr<Texture>(Texture::createWithPixels(pixels, 2, 2, true));
}

// An axis-aligned quad over the whole texture, white vertex colour.
Quad quadAt(float x, float y, float w, float h) {
  // v is 1 at the bottom and 0 at the top, because the first row of the picture is its top row
  // while y grows upwards.
  Quad q;
  q.bl.x = x, q.bl.y = y, q.bl.u = 0, q.bl.v = 1;
  q.br.x = x + w, q.br.y = y, q.br.u = 1, q.br.v = 1;
  q.tl.x = x, q.tl.y = y + h, q.tl.u = 0, q.tl.v = 0;
  q.tr.x = x + w, q.tr.y = y + h, q.tr.u = 1, q.tr.v = 0;
  return q;
}

class RendererTest : public testsupport::HeadlessGLTest {
 protected:
  void SetUp() override {
    HeadlessGLTest::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it is checked here
    // before the renderer is used.
    if (HasFatalFailure()) return;
    renderer_->beginFrame(testsupport::pixelView(SURFACE, SURFACE));
  }
};

TEST_F(RendererTest, PicturesAreLimitedToTheLargestTextureOfTheDevice) {
  GLint maxTextureSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSide);
  ASSERT_GT(maxTextureSide, 0);
  // A small value first, so the limit found below can only have been set by the construction of
  // another renderer.
  engine::Image::setMaxSide(16);
  const engine::Renderer another;
  EXPECT_EQ(engine::Image::getMaxSide(), std::min<int>(maxTextureSide, engine::Image::MAX_SIDE));
}

TEST_F(RendererTest, SolidRectLandsWhereTheTransformPutsIt) {
  // The rectangle lands on x 8 to 24 and y 4 to 12. Two probes lie just inside opposite corners;
  // the others are left of it at x 6 and above it at y 13.
  renderer_->drawSolidRect(engine::AffineTransform::translation(8, 4), engine::Rect(0, 0, 16, 8),
                           Color4B(255, 0, 0, 255));
  renderer_->endFrame();
  EXPECT_TRUE(pixelNear(readPixel(10, 6), Color4B(255, 0, 0, 255)));
  EXPECT_TRUE(pixelNear(readPixel(23, 11), Color4B(255, 0, 0, 255)));
  EXPECT_TRUE(pixelNear(readPixel(6, 6), Color4B(0, 0, 0, 255)));
  EXPECT_TRUE(pixelNear(readPixel(10, 13), Color4B(0, 0, 0, 255)));
}

TEST_F(RendererTest, SolidRectPremultipliesItsStraightColour) {
  // White at alpha 128 becomes 128 in each channel once premultiplied, and over black nothing is
  // added to it. Alpha returns to 255, as 128 + 255 * 127 / 255.
  renderer_->drawSolidRect(engine::AffineTransform::identity(), engine::Rect(0, 0, 64, 64),
                           Color4B(255, 255, 255, 128));
  renderer_->endFrame();
  EXPECT_TRUE(pixelNear(readPixel(5, 5), Color4B(128, 128, 128, 255)));
}

TEST_F(RendererTest, OneTextureDrawsInOneCall) {
  RefPtr<Texture> red = solidTexture(Color4B(255, 0, 0, 255));
  for (int i = 0; i < 100; ++i) {
    // A 10 by 10 grid with a pitch of 6 and quads of 4. The last quad covers 54 to 58, so (57, 57)
    // is inside it, and (5, 5) falls in the gap between 4 and 6.
    const Quad q = quadAt(static_cast<float>(i % 10) * 6, static_cast<float>(i / 10) * 6, 4, 4);
    renderer_->drawQuads(*red, &q, 1, BlendFunc::premultiplied());
  }
  renderer_->endFrame();
  EXPECT_EQ(renderer_->getStats().drawCalls, 1u);
  EXPECT_EQ(renderer_->getStats().vertices, 400u);
  EXPECT_TRUE(pixelNear(readPixel(1, 1), Color4B(255, 0, 0, 255)));
  EXPECT_TRUE(pixelNear(readPixel(57, 57), Color4B(255, 0, 0, 255)));
  EXPECT_TRUE(pixelNear(readPixel(5, 5), Color4B(0, 0, 0, 255)));
}

TEST_F(RendererTest, MoreQuadsThanTheBufferHoldsStillAllDraw) {
  RefPtr<Texture> green = solidTexture(Color4B(0, 255, 0, 255));
  // Ten quads more than one batch holds, all stacked in a corner except the last. That one lies
  // beyond the first batch, so its pixel shows that the remainder was drawn as well.
  std::vector<Quad> quads(engine::Renderer::MAX_BATCH_QUADS + 10, quadAt(0, 0, 1, 1));
  quads.back() = quadAt(60, 60, 4, 4);
  renderer_->drawQuads(*green, quads.data(), quads.size(), BlendFunc::premultiplied());
  renderer_->endFrame();
  EXPECT_EQ(renderer_->getStats().drawCalls, 2u);
  EXPECT_TRUE(pixelNear(readPixel(62, 62), Color4B(0, 255, 0, 255)));
}

TEST_F(RendererTest, EveryChangeOfBatchStateBreaksTheBatch) {
  RefPtr<Texture> a = solidTexture(Color4B(255, 0, 0, 255));
  RefPtr<Texture> b = solidTexture(Color4B(0, 0, 255, 255));
  const Quad q = quadAt(0, 0, 4, 4);
  // Textures interleaved: one call per change.
  for (int i = 0; i < 10; ++i) renderer_->drawQuads(i % 2 ? *b : *a, &q, 1, BlendFunc::premultiplied());
  // Calls are counted when a batch is sent, so the tenth one has to be flushed before the count is
  // read.
  renderer_->flush();
  EXPECT_EQ(renderer_->getStats().drawCalls, 10u);
  // Blend function, blend equation, scissor and program each break a run.
  renderer_->drawQuads(*a, &q, 1, BlendFunc::premultiplied());
  renderer_->drawQuads(*a, &q, 1, BlendFunc::straight());
  renderer_->setBlendEquation(BlendEquation::ReverseSubtract);
  renderer_->drawQuads(*a, &q, 1, BlendFunc::straight());
  renderer_->setBlendEquation(BlendEquation::Add);
  // Equation and scissor both change before the next draw, but with no quad between them they cost
  // a single break.
  renderer_->pushScissorInPoints(engine::Rect(0, 0, 8, 8));
  renderer_->drawQuads(*a, &q, 1, BlendFunc::straight());
  renderer_->popScissor();
  // Built from the same sources as the stock program, yet a separate object: the batch compares
  // programs, not their text.
  RefPtr<engine::ShaderProgram> custom(engine::ShaderProgram::createWithSource(
      engine::ShaderCache::positionTextureColorVertexSource(),
      engine::ShaderCache::positionTextureColorFragmentSource()));
  ASSERT_TRUE(custom);
  renderer_->drawQuads(*a, &q, 1, BlendFunc::straight(), custom.get());
  renderer_->endFrame();
  EXPECT_EQ(renderer_->getStats().drawCalls, 15u);
}

TEST_F(RendererTest, StateCacheSkipsRedundantSwitches) {
  RefPtr<Texture> a = solidTexture(Color4B(255, 0, 0, 255));
  RefPtr<Texture> b = solidTexture(Color4B(0, 0, 255, 255));
  // Sends pending work and releases autoreleased objects, so that neither disturbs the counters
  // between the two readings.
  renderer_->flush();
  engine::AutoreleasePool::shared().drain();
  // Held by value, since the renderer's counters move on with the draws below.
  const engine::RenderStats before = renderer_->getStats();
  const Quad q = quadAt(0, 0, 4, 4);
  renderer_->drawQuads(*a, &q, 1, BlendFunc::premultiplied());
  renderer_->drawQuads(*b, &q, 1, BlendFunc::premultiplied());
  // Returning to the first texture counts again: a, b, a makes three switches and three calls.
  renderer_->drawQuads(*a, &q, 1, BlendFunc::premultiplied());
  renderer_->endFrame();
  const engine::RenderStats& after = renderer_->getStats();
  EXPECT_EQ(after.drawCalls - before.drawCalls, 3u);
  EXPECT_EQ(after.textureSwitches - before.textureSwitches, 3u);
  // The program and the blend function were set once for the frame at most.
  EXPECT_LE(after.programSwitches - before.programSwitches, 1u);
  EXPECT_LE(after.blendSwitches - before.blendSwitches, 2u);
}

TEST_F(RendererTest, FrameStatisticsCountVerticesUploadsScissorsAndTargets) {
  RefPtr<engine::RenderTexture> target(engine::RenderTexture::create(8, 8));
  ASSERT_TRUE(target);
  // Begins a new frame after the target has been created, so the cost of making it stays out of
  // the differences below.
  renderer_->beginFrame(testsupport::pixelView(SURFACE, SURFACE));
  const engine::RenderStats before = renderer_->getStats();
  RefPtr<Texture> red = solidTexture(Color4B(255, 0, 0, 255));  // 2 x 2 pixels of 4 bytes
  const Quad q = quadAt(0, 0, 4, 4);
  renderer_->drawQuads(*red, &q, 1, BlendFunc::premultiplied());
  // The quad, texture and blending stay the same throughout; only the scissor and then the target
  // split the four draws.
  renderer_->pushScissorInPoints(engine::Rect(0, 0, 8, 8));
  renderer_->drawQuads(*red, &q, 1, BlendFunc::premultiplied());
  renderer_->popScissor();
  renderer_->drawQuads(*red, &q, 1, BlendFunc::premultiplied());
  ASSERT_TRUE(target->begin(*renderer_));
  renderer_->drawQuads(*red, &q, 1, BlendFunc::premultiplied());
  // Ends the redirection inside the frame, which gives the second of the two framebuffer switches.
  target->end();
  renderer_->endFrame();

  const engine::RenderStats& after = renderer_->getStats();
  EXPECT_EQ(after.drawCalls - before.drawCalls, 4u);
  EXPECT_EQ(after.vertices - before.vertices, 16u);
  // 16 bytes for the texture's pixels, plus the four quads sent as vertices.
  EXPECT_EQ(after.bytesUploaded - before.bytesUploaded, 2u * 2u * 4u + 4u * sizeof(Quad));
  EXPECT_EQ(after.scissorSwitches - before.scissorSwitches, 2u) << "on, then off";
  EXPECT_EQ(after.framebufferSwitches - before.framebufferSwitches, 2u) << "into the target and back";
  EXPECT_EQ(after.liveFramebuffers, before.liveFramebuffers);

  // A new frame starts the counters again; live objects stay counted.
  renderer_->beginFrame(testsupport::pixelView(SURFACE, SURFACE));
  EXPECT_EQ(renderer_->getStats().drawCalls, 0u);
  EXPECT_EQ(renderer_->getStats().bytesUploaded, 0u);
  EXPECT_EQ(renderer_->getStats().liveTextures, after.liveTextures);
  renderer_->endFrame();
}

// One row of the table below; expected is the pixel read back, alpha included.
struct BlendCase {
  const char* name;
  BlendFunc blend;
  BlendEquation equation;
  Color4B expected;
};

// Destination: opaque (128, 64, 32). Source: premultiplied (100, 100, 100, 128)
// through a quad of full vertex colour.
class BlendTest : public RendererTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, CombinesSourceAndDestination) {
  const BlendCase& c = GetParam();
  renderer_->drawSolidRect(engine::AffineTransform::identity(), engine::Rect(0, 0, 64, 64),
                           Color4B(128, 64, 32, 255));
  RefPtr<Texture> source = solidTexture(Color4B(100, 100, 100, 128));
  // Set after the background is drawn, which needs plain addition; the change ends that batch, so
  // the background keeps its own equation.
  renderer_->setBlendEquation(c.equation);
  const Quad q = quadAt(0, 0, 32, 32);
  renderer_->drawQuads(*source, &q, 1, c.blend);
  renderer_->endFrame();
  EXPECT_TRUE(pixelNear(readPixel(10, 10), c.expected)) << c.name;
  // The quad reaches only to 32, so this pixel must still show the untouched destination.
  EXPECT_TRUE(pixelNear(readPixel(40, 40), Color4B(128, 64, 32, 255))) << c.name;
}

constexpr GLenum ONE = GL_ONE, ZERO = GL_ZERO, SA = GL_SRC_ALPHA, OMSA = GL_ONE_MINUS_SRC_ALPHA;

// Alpha goes through the same factors as colour unless given separately: in the second case 128 *
// 0.502 + 255 * 0.498 is 191. Subtraction clamps each channel at 0, so red 100 - 128 gives 0 and
// green 100 - 64 gives 36. Tests are named by index because GoogleTest accepts only letters,
// digits and underscores there, and the case names hold spaces and commas.
INSTANTIATE_TEST_SUITE_P(
    Functions, BlendTest,
    ::testing::Values(
        // d * (1 - 0.502) + s
        BlendCase{"one, one - src alpha", BlendFunc(ONE, OMSA), BlendEquation::Add, Color4B(164, 132, 116, 255)},
        // s * 0.502 + d * 0.498
        BlendCase{"src alpha, one - src alpha", BlendFunc(SA, OMSA), BlendEquation::Add, Color4B(114, 82, 66, 191)},
        // d * 0.502: the mask blend keeps the destination where the source has alpha
        BlendCase{"zero, src alpha", BlendFunc(ZERO, SA), BlendEquation::Add, Color4B(64, 32, 16, 128)},
        // d * 0.498: the eraser blend
        BlendCase{"zero, one - src alpha", BlendFunc(ZERO, OMSA), BlendEquation::Add, Color4B(64, 32, 16, 127)},
        // Colour as (one, one - src alpha), alpha replaced by the source's.
        BlendCase{"separate alpha", BlendFunc(ONE, OMSA, ONE, ZERO), BlendEquation::Add, Color4B(164, 132, 116, 128)},
        // s - d, clamped at 0
        BlendCase{"subtract", BlendFunc(ONE, ONE), BlendEquation::Subtract, Color4B(0, 36, 68, 0)},
        // d - s
        BlendCase{"reverse subtract", BlendFunc(ONE, ONE), BlendEquation::ReverseSubtract,
                  Color4B(28, 0, 0, 127)}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(RendererTest, BlendEquationIsRestoredForLaterQuads) {
  RefPtr<Texture> grey = solidTexture(Color4B(50, 50, 50, 255));
  renderer_->drawSolidRect(engine::AffineTransform::identity(), engine::Rect(0, 0, 64, 64),
                           Color4B(100, 100, 100, 255));
  const Quad left = quadAt(0, 0, 32, 64), right = quadAt(32, 0, 32, 64);
  renderer_->setBlendEquation(BlendEquation::ReverseSubtract);
  // Still waiting in the batch when the equation changes back, so the change has to send it out
  // under the old one first.
  renderer_->drawQuads(*grey, &left, 1, BlendFunc(ONE, ONE));
  renderer_->setBlendEquation(BlendEquation::Add);
  renderer_->drawQuads(*grey, &right, 1, BlendFunc(ONE, ONE));
  renderer_->endFrame();
  // 100 - 50 on the left, where alpha falls to 255 - 255 = 0; on the right 100 + 50, with alpha
  // clamped at 255.
  EXPECT_TRUE(pixelNear(readPixel(10, 10), Color4B(50, 50, 50, 0)));
  EXPECT_TRUE(pixelNear(readPixel(50, 10), Color4B(150, 150, 150, 255)));
}

TEST_F(RendererTest, ScissorInPointsUsesViewportOriginAndScale) {
  // 32 x 32 design points on a 64 x 48 frame: scale 2, viewport origin (0, -8).
  const engine::ViewGeometry view = engine::ViewGeometry::noBorder(engine::Size(32, 32), engine::Size(64, 48));
  ASSERT_FLOAT_EQ(view.scaleX, 2);
  ASSERT_FLOAT_EQ(view.viewport.origin.y, -8);
  renderer_->beginFrame(view);
  renderer_->pushScissorInPoints(engine::Rect(4, 8, 8, 8));
  const engine::PixelBox box = renderer_->getScissorBox();
  // x is 4 * 2 + 0 and y is 8 * 2 - 8, both 8, and each side is 8 * 2. The box therefore ends at
  // 24, between the probes at 22 and 25.
  EXPECT_EQ(box, (engine::PixelBox{8, 8, 16, 16}));
  renderer_->drawSolidRect(engine::AffineTransform::identity(), engine::Rect(0, 0, 32, 32),
                           Color4B(255, 255, 255, 255));
  renderer_->popScissor();
  EXPECT_FALSE(renderer_->isScissorEnabled());
  renderer_->endFrame();
  EXPECT_TRUE(pixelNear(readPixel(9, 9), Color4B(255, 255, 255, 255)));
  EXPECT_TRUE(pixelNear(readPixel(22, 22), Color4B(255, 255, 255, 255)));
  EXPECT_TRUE(pixelNear(readPixel(6, 12), Color4B(0, 0, 0, 255)));
  EXPECT_TRUE(pixelNear(readPixel(12, 25), Color4B(0, 0, 0, 255)));
}

TEST_F(RendererTest, NestedScissorsIntersect) {
  renderer_->pushScissorInPoints(engine::Rect(0, 0, 32, 32));
  renderer_->pushScissorInPoints(engine::Rect(16, 16, 32, 32));
  // The overlap of 0 to 32 with 16 to 48 is 16 to 32 on both axes. Popping must bring back the
  // outer box rather than switch the scissor off.
  EXPECT_EQ(renderer_->getScissorBox(), (engine::PixelBox{16, 16, 16, 16}));
  renderer_->drawSolidRect(engine::AffineTransform::identity(), engine::Rect(0, 0, 64, 64),
                           Color4B(0, 255, 0, 255));
  renderer_->popScissor();
  EXPECT_EQ(renderer_->getScissorBox(), (engine::PixelBox{0, 0, 32, 32}));
  renderer_->popScissor();
  renderer_->endFrame();
  EXPECT_TRUE(pixelNear(readPixel(20, 20), Color4B(0, 255, 0, 255)));
  // This pixel lies only in the outer rectangle and the next one only in the inner, so both must
  // stay black.
  EXPECT_TRUE(pixelNear(readPixel(10, 10), Color4B(0, 0, 0, 255)));
  EXPECT_TRUE(pixelNear(readPixel(40, 40), Color4B(0, 0, 0, 255)));
}

TEST_F(RendererTest, CapturedScreenHasTheTopRowFirst) {
  // Blue on the top 16 rows only, so a capture with its rows upside down would swap the two blue
  // values checked below.
  renderer_->drawSolidRect(engine::AffineTransform::identity(), engine::Rect(0, 48, 64, 16),
                           Color4B(0, 0, 255, 255));
  RefPtr<engine::Image> shot(renderer_->captureScreen());
  ASSERT_TRUE(shot);
  // The size is asserted before the last row is addressed, since that offset assumes SURFACE rows
  // of SURFACE pixels at 4 bytes each.
  ASSERT_EQ(shot->getWidth(), SURFACE);
  ASSERT_EQ(shot->getHeight(), SURFACE);
  const uint8_t* top = shot->getData();
  const uint8_t* bottom = shot->getData() + (SURFACE - 1) * SURFACE * 4;
  // Index 2 is the blue byte of the row's first pixel and index 3 its alpha.
  EXPECT_EQ(top[2], 255);
  EXPECT_EQ(bottom[2], 0);
  EXPECT_EQ(bottom[3], 255);
}

TEST_F(RendererTest, BrokenShaderSourceGivesNullAndALogLine) {
  std::vector<std::string> lines;
  engine::setLogHook([&](engine::LogLevel, std::string_view, std::string_view m) { lines.emplace_back(m); });
  engine::ShaderProgram* program =
      engine::ShaderProgram::createWithSource(engine::ShaderCache::positionTextureColorVertexSource(),
                                              "void main() { gl_FragColor = undefinedThing; }");
  // The hook refers to the local vector, so it is removed before any assertion can leave the test
  // early.
  engine::setLogHook({});
  EXPECT_EQ(program, nullptr);
  // Fatal on purpose: the next check reads the first line, which must exist.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("fragment shader does not compile"), std::string::npos);
}

}  // namespace
