/*
 * Draws small textures over the whole of a headless GL surface and reads single pixels back to
 * check row order, pixel formats, filtering and replacement of pixels. The fixture opens a frame
 * in SetUp, and drawFullSurface flushes after its one quad so that a following readPixel sees the
 * result. Two tests draw nothing and watch the renderer's live texture counters instead, against a
 * baseline taken after draining the autorelease pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/HeadlessGL.h"

namespace {

using engine::Color4B;
using engine::Image;
using engine::PixelFormat;
using engine::RefPtr;
using engine::Texture;
using testsupport::pixelNear;
using testsupport::readPixel;

const std::string FIXTURES = std::string(VELMORA_TEST_FIXTURES) + "/image/";

class TextureTest : public testsupport::HeadlessGLTest {
 protected:
  void SetUp() override {
    HeadlessGLTest::SetUp();
    // A fatal assertion inside the base SetUp only returns from that function, so this test must
    // stop here itself before it touches the renderer.
    if (HasFatalFailure()) return;
    renderer_->beginFrame(testsupport::pixelView(SURFACE, SURFACE));
  }
  void TearDown() override {
    // The default format is static and would carry over into later tests in the same process;
    // SixteenBitFormatsUploadAndDraw changes it.
    Texture::setDefaultPixelFormat(PixelFormat::RGBA8888);
    HeadlessGLTest::TearDown();
  }
  // Draws the whole texture over the whole surface.
  void drawFullSurface(const Texture& texture) {
    engine::Quad q;
    const float s = SURFACE;
    // A vertex is written as x, y, z, four colour bytes, then u, v. The bottom corners take v = 1
    // and the top ones v = 0, which puts the image's first row at the top. White at full alpha
    // leaves the texel colours unchanged.
    q.bl = {0, 0, 0, 255, 255, 255, 255, 0, 1};
    q.br = {s, 0, 0, 255, 255, 255, 255, 1, 1};
    q.tl = {0, s, 0, 255, 255, 255, 255, 0, 0};
    q.tr = {s, s, 0, 255, 255, 255, 255, 1, 0};
    renderer_->drawQuads(texture, &q, 1, engine::BlendFunc::premultiplied());
    renderer_->flush();
  }
};

TEST_F(TextureTest, ImageRowsShowTopRowAtTheTop) {
  RefPtr<Image> image(Image::createWithFile(FIXTURES + "rgba3x2.png"));
  ASSERT_TRUE(image);
  RefPtr<Texture> texture(Texture::createWithImage(*image));
  ASSERT_TRUE(texture);
  // With nearest filtering a sampled point shows one texel, not a blend with its neighbours.
  texture->setAliasTexParameters();
  EXPECT_EQ(texture->getContentSize(), engine::Size(3, 2));
  EXPECT_TRUE(texture->hasPremultipliedAlpha());
  drawFullSurface(*texture);
  EXPECT_TRUE(pixelNear(readPixel(5, 50), Color4B(255, 0, 0, 255)));   // top-left: red
  EXPECT_TRUE(pixelNear(readPixel(5, 10), Color4B(0, 0, 255, 255)));   // bottom-left: blue
  EXPECT_TRUE(pixelNear(readPixel(32, 50), Color4B(0, 128, 0, 255)));  // half green over black
}

TEST_F(TextureTest, SixteenBitFormatsUploadAndDraw) {
  RefPtr<Image> image(Image::createWithFile(FIXTURES + "rgba3x2.png"));
  ASSERT_TRUE(image);
  // Reaches the next createWithImage call through the shared default. The RGBA4444 texture further
  // down passes its own format, which takes precedence.
  Texture::setDefaultPixelFormat(PixelFormat::RGB565);
  RefPtr<Texture> rgb565(Texture::createWithImage(*image));
  ASSERT_TRUE(rgb565);
  EXPECT_EQ(rgb565->getPixelFormat(), PixelFormat::RGB565);
  EXPECT_EQ(rgb565->getByteSize(), 3u * 2 * 2);
  rgb565->setAliasTexParameters();
  drawFullSurface(*rgb565);
  EXPECT_TRUE(pixelNear(readPixel(5, 50), Color4B(255, 0, 0, 255)));
  // RGB565 drops alpha: the half-transparent green pixel is drawn opaque.
  EXPECT_TRUE(pixelNear(readPixel(32, 50), Color4B(0, 130, 0, 255), 4));

  RefPtr<Texture> rgba4444(Texture::createWithImage(*image, PixelFormat::RGBA4444));
  ASSERT_TRUE(rgba4444);
  rgba4444->setAliasTexParameters();
  // RGBA4444 keeps alpha, so the half-transparent texel lets the earlier drawing show through
  // unless black is put back first.
  renderer_->clear(engine::Color4F{0, 0, 0, 1});
  drawFullSurface(*rgba4444);
  EXPECT_TRUE(pixelNear(readPixel(5, 10), Color4B(0, 0, 255, 255)));
  // In four bits 128 becomes 8 of 15, which expands to 136; the tolerance of 10 covers the
  // difference.
  EXPECT_TRUE(pixelNear(readPixel(32, 50), Color4B(0, 128, 0, 255), 10));
}

TEST_F(TextureTest, LiveTexturesAndTheirBytesAreCounted) {
  // Textures still waiting in the pool would otherwise die at the second drain and upset the
  // baseline.
  engine::AutoreleasePool::shared().drain();
  const engine::RenderStats before = renderer_->getStats();
  {
    RefPtr<Texture> texture(Texture::createWithPixels(nullptr, 4, 8, true));
    // Takes away the pool's reference, so the RefPtr is the last owner and the texture dies at the
    // closing brace.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(renderer_->getStats().liveTextures, before.liveTextures + 1);
    EXPECT_EQ(renderer_->getStats().liveTextureBytes, before.liveTextureBytes + 4 * 8 * 4);
  }
  EXPECT_EQ(renderer_->getStats().liveTextures, before.liveTextures);
  EXPECT_EQ(renderer_->getStats().liveTextureBytes, before.liveTextureBytes);
}

TEST_F(TextureTest, ReplacePixelsNeedsTheSameSize) {
  const uint8_t red[4] = {255, 0, 0, 255};
  const uint8_t green[4] = {0, 255, 0, 255};
  RefPtr<Texture> texture(Texture::createWithPixels(red, 1, 1, true));
  RefPtr<Image> same(Image::createWithRGBA(1, 1, green, true));
  RefPtr<Image> larger(Image::createWithRGBA(2, 1, nullptr, true));
  ASSERT_TRUE(texture && same && larger);
  EXPECT_TRUE(texture->replacePixels(*same));
  engine::setLogQuiet(true);
  // A refused replacement must leave the earlier one in place: the pixel read below is still
  // green.
  EXPECT_FALSE(texture->replacePixels(*larger));
  engine::setLogQuiet(false);
  drawFullSurface(*texture);
  EXPECT_TRUE(pixelNear(readPixel(30, 30), Color4B(0, 255, 0, 255)));
}

TEST_F(TextureTest, FilteringSwitchesBetweenLinearAndNearest) {
  const uint8_t pixels[8] = {255, 0, 0, 255, 0, 0, 255, 255};  // red | blue
  RefPtr<Texture> texture(Texture::createWithPixels(pixels, 2, 1, true));
  ASSERT_TRUE(texture);
  EXPECT_TRUE(texture->isAntiAlias());
  drawFullSurface(*texture);
  const Color4B middleLinear = readPixel(32, 32);
  // Linear filtering mixes about half of each colour here, near 127; a bound of 60 leaves room for
  // rounding.
  EXPECT_GT(middleLinear.r, 60);
  EXPECT_GT(middleLinear.b, 60);
  texture->setAliasTexParameters();
  EXPECT_FALSE(texture->isAntiAlias());
  drawFullSurface(*texture);
  EXPECT_TRUE(pixelNear(readPixel(30, 32), Color4B(255, 0, 0, 255)));
  EXPECT_TRUE(pixelNear(readPixel(34, 32), Color4B(0, 0, 255, 255)));
}

TEST_F(TextureTest, ImpossibleSizesGiveNull) {
  engine::setLogQuiet(true);
  EXPECT_EQ(Texture::createWithPixels(nullptr, 0, 4, true), nullptr);
  // Larger than any GL limit: the upload fails and nothing is left behind.
  engine::AutoreleasePool::shared().drain();
  const uint32_t live = renderer_->getStats().liveTextures;
  EXPECT_EQ(Texture::createWithPixels(nullptr, 1 << 20, 1, true), nullptr);
  engine::setLogQuiet(false);
  EXPECT_EQ(renderer_->getStats().liveTextures, live);
  // GL can hold more than one error flag and glGetError clears one per call, hence the loop after
  // the failed upload.
  while (glGetError() != GL_NO_ERROR) {
  }
}

}  // namespace
