/*
 * Draws blocks of plain colour into off-screen surfaces and checks the pixels that come back,
 * through an image, a saved file or the screen. The fixture opens a screen frame on renderer_
 * before each test, so most tests open their surface inside that frame, visit nodes, end the
 * surface and read it with newImage. Tests that look at the screen call endFrame before readPixel.
 * Positions on surface and screen count up from the bottom-left. The later tests check what
 * becomes of an open surface when its frame or renderer goes away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/Sprite.h"
#include "support/HeadlessGL.h"
#include "support/ScratchFolder.h"

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Image;
using engine::Node;
using engine::RefPtr;
using engine::RenderTexture;
using engine::Sprite;
using engine::Texture;
using testsupport::pixelNear;
using testsupport::readPixel;

constexpr Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), BLACK(0, 0, 0, 255),
    CLEAR(0, 0, 0, 0);
constexpr Color4F TRANSPARENT{0, 0, 0, 0};

// Assumes four bytes per pixel and rows without padding. With a width of 8, pixel (2, 6) starts at
// byte (6 * 8 + 2) * 4 = 200. Row 0 is the first stored row, so whether it is the top or the
// bottom depends on how the image was made.
Color4B imagePixel(const Image& image, int x, int y) {
  const uint8_t* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
  return Color4B(p[0], p[1], p[2], p[3]);
}

class RenderTextureTest : public testsupport::HeadlessGLTest {
 protected:
  void SetUp() override {
    HeadlessGLTest::SetUp();
    // A fatal failure in the base SetUp returns from that function only, so this check keeps the
    // lines below from using a renderer that was not set up.
    if (HasFatalFailure()) return;
    // Tinting multiplies the texel by the sprite's colour, so one white texel can stand for a
    // block of whatever colour is asked for.
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = Texture::createWithPixels(white, 1, 1, true);
    renderer_->beginFrame(testsupport::pixelView(SURFACE, SURFACE));
  }
  void TearDown() override {
    // The texture is let go while the base fixture is still up, before the base takes down what
    // the texture depends on.
    white_ = nullptr;
    HeadlessGLTest::TearDown();
  }
  // A solid block: bottom-left at (x, y), w x h, anchor (0, 0).
  RefPtr<Sprite> block(Color4B color, float x, float y, float w, float h) {
    RefPtr<Sprite> s(Sprite::createWithTexture(white_.get()));
    // Only red, green and blue are passed on. The alpha of color is ignored, so a translucent
    // block needs setOpacity as well.
    s->setColor(engine::Color3B{color.r, color.g, color.b});
    s->setAnchorPoint(engine::Vec2(0, 0));
    s->setPosition(x, y);
    // The texture is 1 x 1, so the scale is directly the size in pixels.
    s->setScale(w, h);
    return s;
  }
  RefPtr<Texture> white_;
};

TEST_F(RenderTextureTest, ReadBackIsTopDownOrInSurfaceOrder) {
  RefPtr<RenderTexture> rt(RenderTexture::create(8, 8));
  ASSERT_TRUE(rt);
  ASSERT_TRUE(rt->beginWithClear(*renderer_, TRANSPARENT));
  // The block's RefPtr ends with this statement, before end(), so the drawing must not need the
  // caller to keep the node.
  rt->visitNode(*block(RED, 0, 0, 8, 4));  // bottom half
  rt->end();
  // The flip maps surface row r to image row 7 - r. Red fills surface rows 0 to 3, which become
  // image rows 4 to 7.
  RefPtr<Image> topDown(rt->newImage(true));
  RefPtr<Image> surface(rt->newImage(false));
  ASSERT_TRUE(topDown && surface);
  EXPECT_TRUE(topDown->isPremultiplied());
  EXPECT_TRUE(pixelNear(imagePixel(*topDown, 2, 6), RED));   // image row 6: near the bottom
  EXPECT_TRUE(pixelNear(imagePixel(*topDown, 2, 1), CLEAR));
  EXPECT_TRUE(pixelNear(imagePixel(*surface, 2, 1), RED));   // surface row 1: near the bottom
  EXPECT_TRUE(pixelNear(imagePixel(*surface, 2, 6), CLEAR));
}

TEST_F(RenderTextureTest, VisitedNodeIsPlacedByItsOwnTransformOnly) {
  RefPtr<RenderTexture> rt(RenderTexture::create(16, 16));
  RefPtr<Node> parent(Node::create());
  // Far outside the 16 x 16 surface: if the parent's transform were applied, the child would land
  // at (104, 104) and leave no pixel.
  parent->setPosition(100, 100);
  RefPtr<Sprite> child = block(GREEN, 4, 4, 4, 4);
  parent->addChild(child.get());
  ASSERT_TRUE(rt->beginWithClear(*renderer_, TRANSPARENT));
  rt->visitNode(*child);
  rt->end();
  RefPtr<Image> image(rt->newImage(false));
  // The block covers 4 to 7 on both axes. The two probes after this one lie on either side of it,
  // so a wrong offset or size shows as well.
  EXPECT_TRUE(pixelNear(imagePixel(*image, 5, 5), GREEN));
  EXPECT_TRUE(pixelNear(imagePixel(*image, 2, 2), CLEAR));
  EXPECT_TRUE(pixelNear(imagePixel(*image, 9, 9), CLEAR));
}

TEST_F(RenderTextureTest, NestedTargetsKeepTheirOwnDrawing) {
  RefPtr<RenderTexture> outer(RenderTexture::create(8, 8));
  RefPtr<RenderTexture> inner(RenderTexture::create(8, 8));
  ASSERT_TRUE(outer && inner);
  ASSERT_TRUE(outer->beginWithClear(*renderer_, TRANSPARENT));
  outer->visitNode(*block(RED, 0, 0, 4, 8));
  // Opened while outer is still open. The opaque blue clear must stay within inner.
  ASSERT_TRUE(inner->beginWithClear(*renderer_, Color4F{0, 0, 1, 1}));
  inner->visitNode(*block(GREEN, 0, 0, 2, 2));
  inner->end();
  outer->visitNode(*block(GREEN, 4, 0, 4, 8));  // after the inner end, back in the outer
  // A clear of a closed surface while another is open leaves the open one alone.
  RefPtr<RenderTexture> third(RenderTexture::create(4, 4));
  // No begin is needed for clear. It has to switch to the third surface and then back to outer,
  // which the next block relies on.
  third->clear(*renderer_, Color4F{1, 0, 0, 1});
  outer->visitNode(*block(BLUE, 0, 7, 8, 1));
  outer->end();
  // The remaining level is the screen frame opened in SetUp.
  EXPECT_EQ(renderer_->getTargetDepth(), 1u);
  // And the screen is drawn to again.
  block(RED, 0, 0, 64, 64)->visit(*renderer_, engine::AffineTransform::identity());
  renderer_->endFrame();
  EXPECT_TRUE(pixelNear(readPixel(40, 40), RED));

  RefPtr<Image> o(outer->newImage(false)), i(inner->newImage(false)), t(third->newImage(false));
  EXPECT_TRUE(pixelNear(imagePixel(*o, 1, 1), RED));
  EXPECT_TRUE(pixelNear(imagePixel(*o, 6, 1), GREEN));
  // This pixel was red until the blue row was drawn over it after the third surface's clear, so it
  // shows that drawing went back to outer.
  EXPECT_TRUE(pixelNear(imagePixel(*o, 3, 7), BLUE));
  EXPECT_TRUE(pixelNear(imagePixel(*i, 1, 1), GREEN));
  // Outside the green 2 x 2 corner the clear colour remains, so none of outer's later blocks
  // reached inner.
  EXPECT_TRUE(pixelNear(imagePixel(*i, 6, 6), BLUE));
  EXPECT_TRUE(pixelNear(imagePixel(*t, 2, 2), RED));
}

TEST_F(RenderTextureTest, EndingOutOfOrderIsReported) {
  RefPtr<RenderTexture> outer(RenderTexture::create(8, 8));
  RefPtr<RenderTexture> inner(RenderTexture::create(8, 8));
  ASSERT_TRUE(outer && inner);
  std::vector<std::string> errors;
  // Keeps only messages at Error level, so other log lines do not disturb the count.
  engine::setLogHook([&](engine::LogLevel level, std::string_view, std::string_view message) {
    if (level == engine::LogLevel::Error) errors.emplace_back(message);
  });
  ASSERT_TRUE(outer->begin(*renderer_));
  ASSERT_TRUE(inner->begin(*renderer_));
  inner->end();
  outer->end();
  EXPECT_TRUE(errors.empty()) << "reverse order is the right order";
  ASSERT_TRUE(outer->begin(*renderer_));
  ASSERT_TRUE(inner->begin(*renderer_));
  // Wrong on purpose: inner was opened last and is still open, so it should have ended first.
  outer->end();
  // The hook refers to the local errors, so it is removed before the assertion below can return
  // from the test.
  engine::setLogHook({});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("reverse order"), std::string::npos);
  renderer_->endFrame();
}

TEST_F(RenderTextureTest, DisplaySpriteShowsTheTextureUpsideDown) {
  RefPtr<RenderTexture> rt(RenderTexture::create(32, 32));
  ASSERT_TRUE(rt->beginWithClear(*renderer_, TRANSPARENT));
  rt->visitNode(*block(RED, 0, 0, 32, 16));  // bottom half of the surface
  rt->end();
  // Nearest sampling keeps the edge between the red and the transparent half sharp.
  rt->getTexture()->setAliasTexParameters();
  // The 32 x 32 sprite is centred here and covers 16 to 48, so y = 40 probes its upper half and y
  // = 24 its lower half.
  rt->setPosition(32, 32);
  rt->visit(*renderer_, engine::AffineTransform::identity());
  renderer_->endFrame();
  EXPECT_TRUE(pixelNear(readPixel(32, 40), RED));    // shown in the top half
  // The transparent half lets the black screen show through.
  EXPECT_TRUE(pixelNear(readPixel(32, 24), BLACK));
  // Flipped back, it shows as drawn.
  renderer_->beginFrame(testsupport::pixelView(SURFACE, SURFACE));
  // The surface's first row is its bottom, while a sprite takes a texture's first row as its top.
  // Flipping in y cancels the difference.
  rt->getSprite()->setFlipY(true);
  rt->visit(*renderer_, engine::AffineTransform::identity());
  renderer_->endFrame();
  EXPECT_TRUE(pixelNear(readPixel(32, 24), RED));
  EXPECT_TRUE(pixelNear(readPixel(32, 40), BLACK));
}

TEST_F(RenderTextureTest, SavedPngKeepsAlphaAndJpegDropsIt) {
  RefPtr<RenderTexture> rt(RenderTexture::create(4, 4, engine::PixelFormat::RGBA8888, true));
  ASSERT_TRUE(rt);
  ASSERT_TRUE(rt->beginWithClear(*renderer_, TRANSPARENT));
  // Covers columns 0 and 1. Columns 2 and 3 stay fully transparent, so one image holds both a
  // partial and a zero alpha.
  RefPtr<Sprite> half = block(RED, 0, 0, 2, 4);
  half->setOpacity(128);
  rt->visitNode(*half);
  rt->end();
  const testsupport::ScratchFolder folder("velmora-render-texture");
  const std::string png = (folder.path() / "render_texture.png").string();
  const std::string jpg = (folder.path() / "render_texture.jpg").string();
  ASSERT_TRUE(rt->saveToFile(png));
  // The two calls differ in the file name alone, so the extension decides the format.
  ASSERT_TRUE(rt->saveToFile(jpg));
  RefPtr<Image> fromPng(Image::createWithFile(png));
  RefPtr<Image> fromJpg(Image::createWithFile(jpg));
  ASSERT_TRUE(fromPng && fromJpg);
  // Opacity 128 over a transparent clear leaves an alpha of about 128. The tolerance allows for
  // rounding in blending.
  EXPECT_NEAR(imagePixel(*fromPng, 0, 0).a, 128, 2);
  EXPECT_EQ(imagePixel(*fromPng, 3, 0).a, 0);
  // JPEG has no alpha channel, so the pixel that was transparent is read back as opaque.
  EXPECT_EQ(imagePixel(*fromJpg, 3, 0).a, 255);
}

TEST_F(RenderTextureTest, RestoredImageComesBack) {
  RefPtr<RenderTexture> rt(RenderTexture::create(4, 4));
  rt->clear(*renderer_, Color4F{0, 1, 0, 1});
  // Taken in surface order, the order in which it is handed to restoreImage. The picture is one
  // colour, so this test would not notice swapped rows.
  RefPtr<Image> snapshot(rt->newImage(false));
  // Overwrites the green, so a restore that did nothing would leave red and fail.
  rt->clear(*renderer_, Color4F{1, 0, 0, 1});
  ASSERT_TRUE(rt->restoreImage(*snapshot));
  RefPtr<Image> after(rt->newImage(false));
  EXPECT_TRUE(pixelNear(imagePixel(*after, 1, 1), GREEN));
  // Drawing goes on over the restored pixels.
  ASSERT_TRUE(rt->begin(*renderer_));
  rt->visitNode(*block(BLUE, 0, 0, 1, 1));
  rt->end();
  RefPtr<Image> drawn(rt->newImage(false));
  EXPECT_TRUE(pixelNear(imagePixel(*drawn, 0, 0), BLUE));
  // begin without a clear keeps what the surface holds, so the restored green is still there
  // around the blue pixel.
  EXPECT_TRUE(pixelNear(imagePixel(*drawn, 2, 2), GREEN));
}

TEST_F(RenderTextureTest, ScissorInsideATargetIsInTexturePixels) {
  // A screen scissor with scale 2 does not reach into the texture.
  renderer_->beginFrame(engine::ViewGeometry::noBorder(engine::Size(32, 32), engine::Size(64, 64)));
  // On the screen this is a 2 x 2 pixel box in the corner, since one point is two pixels. Leaking
  // into the surface, it would cut away the pixels probed at (3, 3).
  renderer_->pushScissorInPoints(engine::Rect(0, 0, 1, 1));
  RefPtr<RenderTexture> rt(RenderTexture::create(8, 8));
  ASSERT_TRUE(rt->beginWithClear(*renderer_, TRANSPARENT));
  // Opening a surface sets the screen's scissor aside.
  EXPECT_FALSE(renderer_->isScissorEnabled());
  renderer_->pushScissorInPoints(engine::Rect(2, 2, 2, 2));
  // One point is one pixel inside a surface. With the screen's scale the box would have been (4,
  // 4, 4, 4).
  EXPECT_EQ(renderer_->getScissorBox(), (engine::PixelBox{2, 2, 2, 2}));
  rt->visitNode(*block(RED, 0, 0, 8, 8));
  // Popped before end, so the scissor pushed inside the surface does not outlast it.
  renderer_->popScissor();
  rt->end();
  // Ending the surface brings the screen's scissor back, and the pop below then balances the first
  // push.
  EXPECT_TRUE(renderer_->isScissorEnabled());
  renderer_->popScissor();
  RefPtr<Image> image(rt->newImage(false));
  EXPECT_TRUE(pixelNear(imagePixel(*image, 3, 3), RED));
  // The box admits pixels 2 and 3 only. A box scaled by 2 would have let red through here.
  EXPECT_TRUE(pixelNear(imagePixel(*image, 5, 5), CLEAR));
  EXPECT_TRUE(pixelNear(imagePixel(*image, 1, 1), CLEAR));
}

TEST_F(RenderTextureTest, DrawingWorksOutsideAFrame) {
  // As from a touch handler: a renderer that never began a frame.
  renderer_->endFrame();
  engine::Renderer idle;
  RefPtr<RenderTexture> rt(RenderTexture::create(4, 4));
  ASSERT_TRUE(rt->beginWithClear(idle, TRANSPARENT));
  rt->visitNode(*block(GREEN, 0, 0, 2, 2));
  // No endFrame follows on idle, so end itself must get the pending quads into the surface.
  rt->end();
  RefPtr<Image> image(rt->newImage(false));
  EXPECT_TRUE(pixelNear(imagePixel(*image, 1, 1), GREEN));
  EXPECT_TRUE(pixelNear(imagePixel(*image, 3, 3), CLEAR));
}

TEST_F(RenderTextureTest, AFrameClosesTargetsLeftOpen) {
  RefPtr<RenderTexture> rt(RenderTexture::create(4, 4));
  // Left without an end on purpose, so the next beginFrame finds two open levels.
  ASSERT_TRUE(rt->begin(*renderer_));
  engine::setLogQuiet(true);
  renderer_->beginFrame(testsupport::pixelView(SURFACE, SURFACE));
  engine::setLogQuiet(false);
  EXPECT_EQ(renderer_->getTargetDepth(), 1u);
  // The surface must learn that it was closed, or the begin further down would find it still
  // marked as open.
  EXPECT_FALSE(rt->isDrawing());
  block(RED, 0, 0, 64, 64)->visit(*renderer_, engine::AffineTransform::identity());
  renderer_->endFrame();
  // Red on the screen shows that the block went there and not to the surface that had been left
  // open.
  EXPECT_TRUE(pixelNear(readPixel(10, 10), RED));
  // The surface can be opened again.
  EXPECT_TRUE(rt->begin(*renderer_));
  rt->end();
}

TEST_F(RenderTextureTest, OutlivingItsRendererIsSafe) {
  RefPtr<RenderTexture> rt(RenderTexture::create(4, 4));
  {
    // Destroyed at the end of the block while rt is still open on it, so rt has to be detached or
    // it would keep pointing at a dead renderer.
    engine::Renderer shortLived;
    ASSERT_TRUE(rt->begin(shortLived));
  }
  EXPECT_FALSE(rt->isDrawing());
  EXPECT_TRUE(rt->begin(*renderer_));
  rt->end();
}

TEST_F(RenderTextureTest, ImpossibleSizesGiveNullAndFramebuffersAreCounted) {
  engine::setLogQuiet(true);
  EXPECT_EQ(RenderTexture::create(0, 8), nullptr);
  engine::setLogQuiet(false);
  // Releases what earlier calls left in the pool, so that nothing old disappears later and shifts
  // the count.
  engine::AutoreleasePool::shared().drain();
  // A baseline instead of a fixed number, as other framebuffers may already exist.
  const uint32_t live = renderer_->getStats().liveFramebuffers;
  {
    RefPtr<RenderTexture> rt(RenderTexture::create(2, 2));
    // Drops the pool's reference and leaves rt as the owner, so the framebuffer is freed as soon
    // as the block ends.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(renderer_->getStats().liveFramebuffers, live + 1);
  }
  EXPECT_EQ(renderer_->getStats().liveFramebuffers, live);
}

}  // namespace
