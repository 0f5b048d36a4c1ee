// Shader sprites and blend equations on the headless GL context: a 4 x 4
// texture and a 4 x 4 mask of known colours are drawn into a 4 x 4 surface
// and every pixel is compared with the mode's per-pixel formula (+-2).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/texture/TextureCache.h"
#include "support/HeadlessGL.h"
#include "toolkit/paint/KQSpriteBlendEquation.h"
#include "toolkit/paint/KQSpriteShaderColorHSL.h"
#include "toolkit/paint/KQSpriteShaderModes.h"

namespace {

using engine::Color4B;

// Computes in plain C++ what each shader or blend equation should produce and compares that with
// pixels read back from GL. The fixture uploads the texture and the mask, render() draws a node
// into a small surface and returns its pixels top row first, and the helpers check them by index
// against the same arrays. The formulas work on floats from 0 to 1, and rounding to bytes comes
// last. The blend tests build on the same fixture with a single source pixel, and draw a plain
// sprite afterwards to see whether the equation was put back.
struct RGBA {
  float r, g, b, a;
};

// Scales the bytes as they are, without dividing by alpha, so premultiplied colours stay
// premultiplied.
RGBA toFloat(Color4B c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

Color4B toBytes(RGBA c) {
  // Clamping comes before the cast because formulas can leave the range: a result of -0.1 must
  // become 0, as in a surface, and not wrap round to a large byte. Rounding goes to the nearest
  // value, so 0.5 gives 128.
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// ---- The RGB <-> HSL conversion the HSL modes are defined by ----------------------

struct HSL {
  // All three run from 0 to 1. Hue is a fraction of the full circle with red at 0, green at 1/3
  // and blue at 2/3.
  float h, s, l;
};

HSL rgbToHsl(RGBA c) {
  const float mn = std::min({c.r, c.g, c.b}), mx = std::max({c.r, c.g, c.b});
  const float delta = mx - mn, l = (mx + mn) / 2;
  // A grey has no hue, and going on would divide by a delta of 0. Black and white leave here too,
  // which keeps both divisors of the saturation above 0.
  if (delta == 0) return {0, 0, l};
  const float s = l < 0.5f ? delta / (mx + mn) : delta / (2 - mx - mn);
  const float dR = ((mx - c.r) / 6 + delta / 2) / delta;
  const float dG = ((mx - c.g) / 6 + delta / 2) / delta;
  const float dB = ((mx - c.b) / 6 + delta / 2) / delta;
  // The largest channel picks the third of the circle, and the other two shift the hue by up to
  // 1/6. For (200, 40, 10), red leads with dB 0.667 and dG 0.640, so the hue is 0.026. On a tie
  // red is taken before green, and green before blue.
  float h = c.r == mx ? dB - dG : c.g == mx ? 1.f / 3 + dR - dB : 2.f / 3 + dG - dR;
  // A leading red with more blue than green falls below 0: (150, 60, 90) gives -0.056, which wraps
  // to 0.944.
  if (h < 0) h += 1;
  else if (h > 1) h -= 1;
  return {h, s, l};
}

float hueToRGB(float f1, float f2, float h) {
  // Callers pass a hue shifted by at most 1/3, so one step of 1 is enough to bring it back into
  // range.
  if (h < 0) h += 1;
  else if (h > 1) h -= 1;
  // The channel climbs from f1 to f2 over the first sixth of the circle, stays at f2 up to one
  // half, falls back by two thirds and rests at f1. At h 0.6 it has 0.4 of the way from f1 to f2
  // left.
  if (6 * h < 1) return f1 + (f2 - f1) * 6 * h;
  if (2 * h < 1) return f2;
  if (3 * h < 2) return f1 + (f2 - f1) * (2.f / 3 - h) * 6;
  return f1;
}

RGBA hslToRgb(HSL c, float alpha) {
  if (c.s == 0) return {c.l, c.l, c.l, alpha};
  // f2 is the highest channel and f1 the lowest, with the lightness halfway between them.
  // Lightness 0.4 and saturation 0.5 give 0.6 and 0.2.
  const float f2 = c.l < 0.5f ? c.l * (1 + c.s) : (c.l + c.s) - c.s * c.l;
  const float f1 = 2 * c.l - f2;
  return {hueToRGB(f1, f2, c.h + 1.f / 3), hueToRGB(f1, f2, c.h), hueToRGB(f1, f2, c.h - 1.f / 3), alpha};
}

// ---- Per-pixel formulas (t texture, m mask, before the vertex colour) ---------------

using Formula = std::function<RGBA(RGBA t, RGBA m)>;

// The four HSL mask modes pass the texture through where an alpha is 0.
Formula hslMode(std::function<HSL(HSL t, HSL m)> pick) {
  // pick decides which of hue, saturation and lightness come from the mask; the alpha stays that
  // of the texture. It is captured by value because the returned function outlives this call.
  return [pick](RGBA t, RGBA m) { return m.a == 0 || t.a == 0 ? t : hslToRgb(pick(rgbToHsl(t), rgbToHsl(m)), t.a); };
}

// The two branches meet at t = 0.5, where both give m. Dark values are pushed down and light ones
// up: with m 0.25, t 0.25 gives 0.125 and t 0.75 gives 0.625.
float overlay(float t, float m) { return t < 0.5f ? 2 * t * m : 1 - 2 * (1 - t) * (1 - m); }
// A mask value of 0 leaves t unchanged and 1 gives 1; two halves give 0.75.
float inverseProduct(float t, float m) { return 1 - (1 - t) * (1 - m); }

// ---- Pictures -------------------------------------------------------------------------

// Distinct channels (no ties for the largest), light and dark colours,
// a grey, and one transparent texture pixel (index 5).
const std::vector<Color4B> TEXTURE = {
    {200, 40, 10, 255},  {30, 180, 60, 255},  {20, 50, 220, 255},  {240, 200, 150, 255},
    {90, 90, 90, 255},   {0, 0, 0, 0},        {120, 10, 200, 255}, {250, 240, 20, 255},
    {60, 130, 110, 255}, {10, 20, 30, 255},   {230, 230, 250, 255}, {150, 60, 90, 255},
    {100, 160, 40, 255}, {210, 90, 170, 255}, {70, 200, 230, 255},  {180, 140, 30, 255},
};
// One transparent mask pixel (index 6; premultiplied, so all zero).
const std::vector<Color4B> MASK = {
    {10, 200, 90, 255},  {220, 30, 40, 255},  {250, 200, 10, 255},  {40, 60, 200, 255},
    {170, 80, 230, 255}, {90, 90, 180, 255},  {0, 0, 0, 0},         {60, 220, 240, 255},
    {128, 128, 128, 255}, {240, 120, 60, 255}, {20, 40, 100, 255},   {200, 210, 40, 255},
    {80, 20, 30, 255},   {30, 230, 140, 255}, {250, 150, 200, 255}, {110, 70, 160, 255},
};

engine::Texture* textureOf(const std::vector<Color4B>& pixels) {
  std::vector<uint8_t> rgba;
  // Flattens the colours to bytes in r, g, b, a order. The size passed below is fixed at 4 x 4, so
  // the list has to hold 16 entries.
  for (Color4B c : pixels) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
  return engine::Texture::createWithPixels(rgba.data(), 4, 4, true);
}

class KQSpriteShaderTest : public testsupport::HeadlessGLTest {
 protected:
  // The base fixture must run first: creating a texture needs its GL context.
  void SetUp() override {
    HeadlessGLTest::SetUp();
    texture = textureOf(TEXTURE);
    mask = textureOf(MASK);
  }
  void TearDown() override {
    // Both textures are released while the base fixture still stands, as they belong to its GL
    // context.
    texture = nullptr;
    mask = nullptr;
    HeadlessGLTest::TearDown();
  }

  // Draws `node` into a `w` x 4 surface cleared to `clear` (premultiplied);
  // the pixels in image order (top row first).
  std::vector<Color4B> render(engine::Node* node, int w = 4, engine::Color4F clear = {0, 0, 0, 0}) {
    renderer_->beginFrame(testsupport::pixelView(SURFACE, SURFACE));
    engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(w, 4);
    EXPECT_TRUE(target->beginWithClear(*renderer_, clear));
    target->visitNode(*node);
    // The pixels are read while the target is still open, after the node is drawn and before end()
    // closes it.
    engine::Image* image = target->newImage(true);
    target->end();
    renderer_->endFrame();
    std::vector<Color4B> pixels;
    // The bound i + 3 stops before an incomplete last pixel, so p[3] stays within the data.
    for (size_t i = 0; i + 3 < image->getDataLength(); i += 4) {
      const uint8_t* p = image->getData() + i;
      pixels.emplace_back(p[0], p[1], p[2], p[3]);
    }
    return pixels;
  }
  // Centres a 4 x 4 sprite on the surface pixel column x..x+3.
  static void place(engine::Sprite* sprite, float x = 0) { sprite->setPosition({x + 2, 2}); }

  void expectFormula(KQSpriteShader* sprite, const Formula& formula, RGBA vertex, const char* name) {
    // A failed ASSERT leaves just this helper, so a caller that loops over modes still goes on to
    // the next one.
    ASSERT_NE(sprite, nullptr) << name;
    sprite->setMaskTexture(mask.get());
    place(sprite);
    const std::vector<Color4B> pixels = render(sprite);
    ASSERT_EQ(pixels.size(), 16u);
    for (size_t i = 0; i < 16; ++i) {
      const RGBA f = formula(toFloat(TEXTURE[i]), toFloat(MASK[i]));
      // The sprite's colour and opacity are applied after the formula, on all four channels.
      // Applied to the texture first, they would give another result in the modes that are not
      // linear.
      const Color4B expected = toBytes({f.r * vertex.r, f.g * vertex.g, f.b * vertex.b, f.a * vertex.a});
      EXPECT_TRUE(testsupport::pixelNear(pixels[i], expected)) << name << ", pixel " << i;
    }
  }

  engine::RefPtr<engine::Texture> texture;
  engine::RefPtr<engine::Texture> mask;
};

// Multiplying by this changes nothing; it stands for a sprite with neither tint nor opacity set.
constexpr RGBA WHITE{1, 1, 1, 1};

// The ground for the other tests: pixel i of the surface must be pixel i of the array. If the
// upload or the read-back turned the rows over, this test would show it without a shader being
// involved.
TEST_F(KQSpriteShaderTest, PlainSpriteShowsTheTextureInImageOrder) {
  engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture.get());
  place(sprite.get());
  const std::vector<Color4B> pixels = render(sprite.get());
  for (size_t i = 0; i < 16; ++i) EXPECT_TRUE(testsupport::pixelNear(pixels[i], TEXTURE[i])) << "pixel " << i;
}

TEST_F(KQSpriteShaderTest, EachMaskModeFollowsItsFormula) {
  struct Mode {
    const char* name;
    KQSpriteShader* sprite;
    Formula formula;
  };
  // Each row pairs a sprite with the formula it must follow. The four HSL rows differ only in
  // which components are taken from m.
  const Mode modes[] = {
      {"hue", KQSpriteShader::createWithTexture<KQSpriteShaderHue>(texture.get()),
       hslMode([](HSL t, HSL m) { return HSL{m.h, t.s, t.l}; })},
      {"saturation", KQSpriteShader::createWithTexture<KQSpriteShaderSaturation>(texture.get()),
       hslMode([](HSL t, HSL m) { return HSL{t.h, m.s, t.l}; })},
      {"color", KQSpriteShader::createWithTexture<KQSpriteShaderColor>(texture.get()),
       hslMode([](HSL t, HSL m) { return HSL{m.h, m.s, t.l}; })},
      {"luminosity", KQSpriteShader::createWithTexture<KQSpriteShaderLuminosity>(texture.get()),
       hslMode([](HSL t, HSL m) { return HSL{t.h, t.s, m.l}; })},
      {"overlay", KQSpriteShader::createWithTexture<KQSpriteShaderOverlay>(texture.get()),
       [](RGBA t, RGBA m) { return RGBA{overlay(t.r, m.r), overlay(t.g, m.g), overlay(t.b, m.b), t.a}; }},
      {"multiply (1 - (1 - t)(1 - m))", KQSpriteShader::createWithTexture<KQSpriteShaderMultiply>(texture.get()),
       [](RGBA t, RGBA m) {
         // The mask's alpha plays no part. At pixel 5, where the texture is all zero, this yields
         // the mask's 90, 90, 180 with alpha 0.
         return RGBA{inverseProduct(t.r, m.r), inverseProduct(t.g, m.g), inverseProduct(t.b, m.b), t.a};
       }},
      {"screen (t x m)", KQSpriteShader::createWithTexture<KQSpriteShaderScreen>(texture.get()),
       [](RGBA t, RGBA m) { return RGBA{t.r * m.r, t.g * m.g, t.b * m.b, t.a * m.a}; }},
  };
  for (const Mode& mode : modes) expectFormula(mode.sprite, mode.formula, WHITE, mode.name);
}

TEST_F(KQSpriteShaderTest, TransparentMaskPixelKeepsTheTextureOnlyInTheHslModes) {
  const size_t clear = 6;  // the mask is transparent there
  // Draws the whole picture and returns the one pixel of interest, so the placement is the same as
  // in the other tests.
  auto pixelAt = [&](KQSpriteShader* sprite) {
    sprite->setMaskTexture(mask.get());
    place(sprite);
    return render(sprite)[clear];
  };
  EXPECT_TRUE(testsupport::pixelNear(pixelAt(KQSpriteShader::createWithTexture<KQSpriteShaderHue>(texture.get())),
                                     TEXTURE[clear]));
  EXPECT_TRUE(testsupport::pixelNear(
      pixelAt(KQSpriteShader::createWithTexture<KQSpriteShaderLuminosity>(texture.get())), TEXTURE[clear]));
  // With an all-zero mask the overlay formula turns (120, 10, 200) into (0, 0, 145), far from the
  // texture.
  EXPECT_FALSE(testsupport::pixelNear(
      pixelAt(KQSpriteShader::createWithTexture<KQSpriteShaderOverlay>(texture.get())), TEXTURE[clear]));
  // The product with an all-zero mask is zero in every channel, alpha included.
  EXPECT_FALSE(testsupport::pixelNear(
      pixelAt(KQSpriteShader::createWithTexture<KQSpriteShaderScreen>(texture.get())), TEXTURE[clear]));
}

TEST_F(KQSpriteShaderTest, MaskModeWithoutMaskStillDrawsCleanly) {
  // The mask sampler is left unbound: what it reads is undefined, but the
  // draw goes through without a GL error (checked on tear-down).
  KQSpriteShaderOverlay* sprite = KQSpriteShader::createWithTexture<KQSpriteShaderOverlay>(texture.get());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getMaskTexture(), nullptr);
  place(sprite);
  // The size alone is checked, as no colour can be expected here.
  EXPECT_EQ(render(sprite).size(), 16u);
  sprite->setMaskTexture(mask.get());
  EXPECT_EQ(sprite->getMaskTexture(), mask.get());
  // Null must be accepted as a way to take the mask off again.
  sprite->setMaskTexture(nullptr);
  EXPECT_EQ(sprite->getMaskTexture(), nullptr);
}

TEST_F(KQSpriteShaderTest, EachShaderSpriteIsOneDrawCall) {
  engine::RefPtr<engine::Node> root = engine::Node::create();
  for (int i = 0; i < 3; ++i) {
    // The three sprites share texture, mask, shader and place, which makes them as alike as
    // possible; even so, each must cost its own draw call.
    KQSpriteShaderScreen* sprite = KQSpriteShader::createWithTexture<KQSpriteShaderScreen>(texture.get());
    ASSERT_NE(sprite, nullptr);
    sprite->setMaskTexture(mask.get());
    place(sprite);
    root->addChild(sprite);
  }
  render(root.get());
  // Read after render() has ended the frame, so the count covers that one frame.
  EXPECT_EQ(renderer_->getStats().drawCalls, 3u);
}

TEST_F(KQSpriteShaderTest, ResultIsMultipliedByTheSpriteColourAndOpacity) {
  KQSpriteShaderHue* hue = KQSpriteShader::createWithTexture<KQSpriteShaderHue>(texture.get());
  ASSERT_NE(hue, nullptr);
  hue->setColor({255, 128, 0});
  // The tint keeps red, scales green by 128 / 255 and removes blue, so a swapped channel would be
  // noticed.
  expectFormula(hue, hslMode([](HSL t, HSL m) { return HSL{m.h, t.s, t.l}; }), {1, 128 / 255.f, 0, 1}, "hue, orange");

  KQSpriteShaderMultiply* multiply = KQSpriteShader::createWithTexture<KQSpriteShaderMultiply>(texture.get());
  ASSERT_NE(multiply, nullptr);
  multiply->setOpacity(128);
  const float o = 128 / 255.f;  // premultiplied texture: colour and alpha both scale
  // At pixel 0, red 200 over mask 10 gives 0.793; times 0.502 that is 101, and the alpha becomes
  // 128.
  expectFormula(multiply,
                [](RGBA t, RGBA m) {
                  return RGBA{inverseProduct(t.r, m.r), inverseProduct(t.g, m.g), inverseProduct(t.b, m.b), t.a};
                },
                {o, o, o, o}, "multiply, half opacity");
}

TEST_F(KQSpriteShaderTest, ColorHslTintsWithTheMaskColourAndScales) {
  struct Case {
    engine::Color3B color;
    float saturationScale, luminosityScale;
  };
  // The first colour runs with neutral scales, the second has no saturation and so takes the grey
  // path, and the third changes both scales, one down and one up.
  const Case cases[] = {{{200, 60, 30}, 1, 1}, {{128, 128, 128}, 1, 1}, {{40, 90, 220}, 0.5f, 1.2f}};
  for (const Case& c : cases) {
    KQSpriteShaderColorHSL* sprite = KQSpriteShader::createWithTexture<KQSpriteShaderColorHSL>(texture.get());
    ASSERT_NE(sprite, nullptr);
    sprite->setMaskColor(c.color);
    sprite->setSaturationScale(c.saturationScale);
    sprite->setLuminosityScale(c.luminosityScale);
    place(sprite);
    const std::vector<Color4B> pixels = render(sprite);
    // The colour goes through the same conversion as the texture, with an alpha of 255 added
    // because Color3B has none.
    const HSL ch = rgbToHsl(toFloat(Color4B(c.color, 255)));
    for (size_t i = 0; i < 16; ++i) {
      const RGBA t = toFloat(TEXTURE[i]);
      const HSL th = rgbToHsl(t);
      // The hue is the mask colour's alone, while saturation and lightness are products of both
      // sides and the scale. The transparent pixel has lightness 0 and therefore comes out as
      // zero.
      const Color4B expected =
          toBytes(hslToRgb({ch.h, ch.s * th.s * c.saturationScale, th.l * ch.l * c.luminosityScale}, t.a));
      EXPECT_TRUE(testsupport::pixelNear(pixels[i], expected))
          << "colour " << int(c.color.r) << "," << int(c.color.g) << "," << int(c.color.b) << ", pixel " << i;
    }
  }
}

TEST_F(KQSpriteShaderTest, GreyMaskColourGivesGreyscaleOfTheProductOfLightnesses) {
  KQSpriteShaderColorHSL* sprite = KQSpriteShader::createWithTexture<KQSpriteShaderColorHSL>(texture.get());
  ASSERT_NE(sprite, nullptr);
  sprite->setMaskColor({128, 128, 128});
  place(sprite);
  const std::vector<Color4B> pixels = render(sprite);
  for (size_t i = 0; i < 16; ++i) {
    // The transparent pixel carries no colour to compare.
    if (TEXTURE[i].a == 0) continue;
    EXPECT_NEAR(pixels[i].r, pixels[i].g, 1) << i;
    EXPECT_NEAR(pixels[i].g, pixels[i].b, 1) << i;
    // A grey of 128 has lightness 128 / 255, so the texture's lightness is roughly halved: the
    // grey pixel of 90 becomes about 45.
    const float lightness = rgbToHsl(toFloat(TEXTURE[i])).l * (128 / 255.f);
    EXPECT_NEAR(pixels[i].r, lightness * 255, 2) << i;
  }
}

// ---- Blend equations --------------------------------------------------------------------

// A half-transparent premultiplied source pixel over an opaque grey
// surface, with the blend (one, one - source alpha).
const Color4B SOURCE{100, 50, 25, 128};
// The same grey as 60 in bytes, held as floats because the clear colour is given that way. Its
// alpha of 1 makes the surface opaque.
const engine::Color4F SURFACE_GREY{60 / 255.f, 60 / 255.f, 60 / 255.f, 1};

Color4B blended(engine::BlendEquation equation) {
  const RGBA s = toFloat(SOURCE);
  const RGBA d{SURFACE_GREY.r, SURFACE_GREY.g, SURFACE_GREY.b, SURFACE_GREY.a};
  // The destination factor, one minus the source alpha: 1 - 128 / 255 is 0.498, which brings the
  // grey of 60 down to about 30.
  const float k = 1 - s.a;
  // Red, green, blue and alpha come out as 130, 80, 55, 255 for Add, 70, 20, 0, 1 for Subtract and
  // 0, 0, 5, 0 for ReverseSubtract. Negative results are cut to 0 by toBytes. The three are far
  // enough apart for the tolerance not to confuse them.
  auto eq = [&](float src, float dst) {
    switch (equation) {
      case engine::BlendEquation::Subtract: return src - dst * k;
      case engine::BlendEquation::ReverseSubtract: return dst * k - src;
      default: return src + dst * k;
    }
  };
  return toBytes({eq(s.r, d.r), eq(s.g, d.g), eq(s.b, d.b), eq(s.a, d.a)});
}

// The three blend-equation modes, set through the setters both sprite kinds have.
struct ModeCase {
  // The number that getBlendEquationMode() reports for the equation below.
  int mode;
  engine::BlendEquation equation;
};
constexpr ModeCase MODE_CASES[] = {{0, engine::BlendEquation::Add},
                                   {1, engine::BlendEquation::Subtract},
                                   {2, engine::BlendEquation::ReverseSubtract}};

template <class S>
void useMode(S* sprite, int mode) {
  // Mode 0 calls no setter, so the Add case tests the state a new sprite starts in.
  if (mode == 1) sprite->setGL_FUNC_SUBTRACT();
  if (mode == 2) sprite->setGL_FUNC_REVERSE_SUBTRACT();
}

class KQBlendEquationTest : public KQSpriteShaderTest {
 protected:
  void SetUp() override {
    KQSpriteShaderTest::SetUp();
    // Passes the colour as raw bytes, which relies on r, g, b and a lying next to each other in
    // that order.
    source = engine::Texture::createWithPixels(&SOURCE.r, 1, 1, true);
    const uint8_t white[4] = {255, 255, 255, 255};
    whiteMask = engine::Texture::createWithPixels(white, 1, 1, true);
  }
  void TearDown() override {
    source = nullptr;
    whiteMask = nullptr;
    KQSpriteShaderTest::TearDown();
  }
  // `sprite` on the left half of an 8 x 4 grey surface and a plain sprite
  // of the same pixel drawn after it on the right half.
  std::pair<Color4B, Color4B> drawWithPlainAfter(engine::Sprite* sprite) {
    engine::RefPtr<engine::Node> root = engine::Node::create();
    // The texture is a single pixel, so a scale of 4 makes it fill the 4 x 4 area that place()
    // counts on.
    sprite->setScale(4);
    place(sprite);
    root->addChild(sprite);
    // Added second, so it is drawn after the tested sprite and would inherit a blend equation that
    // was not put back.
    engine::Sprite* after = engine::Sprite::createWithTexture(source.get());
    after->setScale(4);
    place(after, 4);
    root->addChild(after);
    const std::vector<Color4B> pixels = render(root.get(), 8, SURFACE_GREY);
    // Both samples come from the second row of the 8-wide image: column 1 lies in the left half
    // and column 5 in the right.
    return {pixels[8 + 1], pixels[8 + 5]};
  }

  // The sprite blends with its mode; the plain sprite after it adds again.
  void expectModeThenAdd(engine::Sprite* sprite, const ModeCase& c) {
    const auto [drawn, after] = drawWithPlainAfter(sprite);
    EXPECT_TRUE(testsupport::pixelNear(drawn, blended(c.equation))) << "mode " << c.mode;
    // After Subtract, for example, the red here must be 130; an equation still in force would give
    // 70.
    EXPECT_TRUE(testsupport::pixelNear(after, blended(engine::BlendEquation::Add))) << "after mode " << c.mode;
  }

  engine::RefPtr<engine::Texture> source;
  engine::RefPtr<engine::Texture> whiteMask;
};

TEST_F(KQBlendEquationTest, BlendEquationSpriteUsesItsModeThenAddsAgain) {
  for (const ModeCase& c : MODE_CASES) {
    // Built from the shared texture through initWithTexture, so no picture file is needed.
    KQSpriteBlendEquation* sprite =
        engine::createWith<KQSpriteBlendEquation>([&](KQSpriteBlendEquation& s) { return s.initWithTexture(source.get()); });
    ASSERT_NE(sprite, nullptr);
    useMode(sprite, c.mode);
    expectModeThenAdd(sprite, c);
  }
}

TEST_F(KQBlendEquationTest, ShaderSpriteUsesItsModeThenAddsAgain) {
  for (const ModeCase& c : MODE_CASES) {
    // t x white mask = t: the shader itself changes nothing here.
    KQSpriteShaderScreen* sprite = KQSpriteShader::createWithTexture<KQSpriteShaderScreen>(source.get());
    ASSERT_NE(sprite, nullptr);
    sprite->setMaskTexture(whiteMask.get());
    useMode(sprite, c.mode);
    EXPECT_EQ(sprite->getBlendEquationMode(), c.mode);
    expectModeThenAdd(sprite, c);
    // Checks the renderer's own record too, since the state must be back at Add even when nothing
    // is drawn afterwards.
    EXPECT_EQ(renderer_->getBlendEquation(), engine::BlendEquation::Add);
  }
}

TEST_F(KQBlendEquationTest, CreateFromFileAndMissingFile) {
  // The process id in the name keeps test runs that go on side by side from using the same file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("velmora-blend-" + std::to_string(getpid()) + ".png");
  // Colour not multiplied by alpha, as the false in the next call says; the tests above use
  // premultiplied data.
  const uint8_t straight[4] = {200, 100, 50, 128};
  engine::RefPtr<engine::Image> image = engine::Image::createWithRGBA(1, 1, straight, false);
  ASSERT_TRUE(image->saveToFile(file.string()));
  KQSpriteBlendEquation* sprite = KQSpriteBlendEquation::create(file.string());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getBlendEquationMode(), 0);
  EXPECT_EQ(sprite->getContentSize(), engine::Size(1, 1));
  // A file that cannot be loaded gives null instead of a sprite without a texture.
  EXPECT_EQ(KQSpriteBlendEquation::create(file.string() + ".missing"), nullptr);
  // Creating from a file goes through the shared cache, which outlives the test. It is emptied
  // here, while the GL context still exists.
  engine::TextureCache::shared().removeAllTextures();
  std::filesystem::remove(file);
}

}  // namespace
