/*
 * Draws sprites onto a headless screen and checks placement, tint, blending, batching and a custom
 * shader by reading pixels back. Most tests hang sprites under root_, call drawScene for one
 * complete frame, then use readPixel or the renderer's draw statistics. The usual picture is a 2 x
 * 2 texture with red and green on top and blue and white below. A scale of 16 turns it into four
 * 16 x 16 squares, so each texel can be probed at its centre.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ShaderCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "support/HeadlessGL.h"

namespace {

using engine::Color4B;
using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::Texture;
using engine::Vec2;
using testsupport::pixelNear;
using testsupport::readPixel;

const std::string FIXTURES = std::string(VELMORA_TEST_FIXTURES) + "/sprite/";
constexpr Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255),
    BLACK(0, 0, 0, 255);

class SpriteTest : public testsupport::HeadlessGLTest {
 protected:
  void SetUp() override {
    HeadlessGLTest::SetUp();
    // A fatal failure in the base SetUp does not stop this function by itself, and the lines below
    // need a working GL context to load the picture.
    if (HasFatalFailure()) return;
    root_ = Node::create();
    quadrants_ = engine::TextureCache::shared().addImage(FIXTURES + "quadrants.png");
    ASSERT_TRUE(quadrants_);
    // Set once on the cached texture, so every sprite that uses it gets hard edges between its
    // four colours.
    quadrants_->setAliasTexParameters();
  }
  void TearDown() override {
    // The nodes go first, then this fixture's own texture reference, then the caches. The textures
    // are thus released before the base fixture is taken down.
    root_ = nullptr;
    quadrants_ = nullptr;
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    HeadlessGLTest::TearDown();
  }
  // A complete frame, so a test may change a sprite and call it again. The draw counts read
  // afterwards are those of the latest frame.
  void drawScene() {
    renderer_->beginFrame(testsupport::pixelView(SURFACE, SURFACE));
    root_->visit(*renderer_, engine::AffineTransform::identity());
    renderer_->endFrame();
  }
  // The returned pointer is owned by root_, so it stays valid until the sprite is removed from
  // there.
  Sprite* addSprite(Texture* texture) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    root_->addChild(sprite);
    return sprite;
  }

  RefPtr<Node> root_;
  RefPtr<Texture> quadrants_;
};

struct PlacementCase {
  const char* name;
  // Runs after the default scale and position are set, so a case overrides just what it is about.
  std::function<void(Sprite&)> setup;
  // Colours probed at the centres of the 16 x 16 quadrants of the square
  // 16 .. 48: top-left, top-right, bottom-left, bottom-right.
  Color4B topLeft, topRight, bottomLeft, bottomRight;
};

class SpritePlacementTest : public SpriteTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SpritePlacementTest, QuadrantsLandWhereExpected) {
  const PlacementCase& c = GetParam();
  Sprite* sprite = addSprite(quadrants_.get());
  // The 2 x 2 picture becomes 32 x 32. Centred on (32, 32), it covers exactly 16 to 48.
  sprite->setScale(16);
  sprite->setPosition(32, 32);
  c.setup(*sprite);
  drawScene();
  EXPECT_TRUE(pixelNear(readPixel(24, 40), c.topLeft)) << c.name << " top-left";
  EXPECT_TRUE(pixelNear(readPixel(40, 40), c.topRight)) << c.name << " top-right";
  EXPECT_TRUE(pixelNear(readPixel(24, 24), c.bottomLeft)) << c.name << " bottom-left";
  EXPECT_TRUE(pixelNear(readPixel(40, 24), c.bottomRight)) << c.name << " bottom-right";
  // Lies outside the square in all cases, so it catches a sprite drawn too large or in the wrong
  // place.
  EXPECT_TRUE(pixelNear(readPixel(8, 8), BLACK)) << c.name << " outside";
}

// The three anchor cases reach the same square from different anchor points. In the rotated case
// each colour moves one corner clockwise: blue from bottom-left to top-left, red to top-right,
// green to bottom-right and white to bottom-left. Test names use the index because the case names
// contain spaces, which the framework does not accept.
INSTANTIATE_TEST_SUITE_P(
    Sprites, SpritePlacementTest,
    ::testing::Values(
        PlacementCase{"centred on its anchor", [](Sprite&) {}, RED, GREEN, BLUE, WHITE},
        PlacementCase{"anchor bottom-left", [](Sprite& s) { s.setAnchorPoint(Vec2(0, 0)); s.setPosition(16, 16); },
                      RED, GREEN, BLUE, WHITE},
        PlacementCase{"anchor top-right",
                      [](Sprite& s) { s.setAnchorPoint(Vec2(1, 1)); s.setPosition(48, 48); }, RED, GREEN, BLUE,
                      WHITE},
        PlacementCase{"rotated 90 degrees clockwise", [](Sprite& s) { s.setRotation(90); }, BLUE, RED, WHITE,
                      GREEN},
        PlacementCase{"flipped in x", [](Sprite& s) { s.setFlipX(true); }, GREEN, RED, WHITE, BLUE},
        PlacementCase{"flipped in y", [](Sprite& s) { s.setFlipY(true); }, BLUE, WHITE, RED, GREEN},
        PlacementCase{"flipped in both", [](Sprite& s) { s.setFlipX(true); s.setFlipY(true); }, WHITE, BLUE,
                      GREEN, RED}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(SpriteTest, ColourAndOpacityTintThePicture) {
  Sprite* sprite = addSprite(quadrants_.get());
  sprite->setScale(16);
  sprite->setPosition(32, 32);
  sprite->setColor(engine::Color3B{255, 128, 0});
  sprite->setOpacity(128);
  drawScene();
  // White quadrant: (255, 128, 0) at half opacity over black.
  EXPECT_TRUE(pixelNear(readPixel(40, 24), Color4B(128, 64, 0, 255)));
  // The tint multiplies the texel, so the red quadrant keeps red alone: 255 * 128 / 255 = 128.
  // Alpha stays 255 because the black behind it is opaque.
  EXPECT_TRUE(pixelNear(readPixel(24, 40), Color4B(128, 0, 0, 255)));
}

TEST_F(SpriteTest, OpacityCascadesWhenEnabled) {
  Sprite* parent = addSprite(quadrants_.get());
  parent->setOpacity(128);
  parent->setPosition(-100, -100);  // off screen; only the child shows
  // The parent's node space starts at (-101, -101): its anchor is its centre.
  Sprite* child = Sprite::createWithTexture(quadrants_.get());
  parent->addChild(child);
  child->setScale(16);
  // 133 - 101 = 32 on both axes, so the child is centred on (32, 32) of the screen.
  child->setPosition(133, 133);
  // The flag is set on the child that takes over the opacity, not on the parent that hands it
  // down.
  child->setCascadeOpacityEnabled(true);
  drawScene();
  // The white quadrant at the parent's opacity: 255 * 128 / 255 = 128 over black.
  EXPECT_TRUE(pixelNear(readPixel(40, 24), Color4B(128, 128, 128, 255)));
  // Switched off between frames, so the child must work out its opacity again instead of keeping
  // the earlier result.
  child->setCascadeOpacityEnabled(false);
  drawScene();
  EXPECT_TRUE(pixelNear(readPixel(40, 24), WHITE));
}

TEST_F(SpriteTest, TextureRectShowsPartOfTheTexture) {
  // Texels count from the top-left, so (1, 0) is the top-right one, green.
  Sprite* sprite = Sprite::createWithTexture(quadrants_.get(), engine::Rect(1, 0, 1, 1));
  ASSERT_TRUE(sprite);
  root_->addChild(sprite);
  // The size follows the chosen rectangle, not the 2 x 2 texture.
  EXPECT_EQ(sprite->getContentSize(), engine::Size(1, 1));
  sprite->setScale(32);
  sprite->setPosition(32, 32);
  drawScene();
  EXPECT_TRUE(pixelNear(readPixel(32, 32), GREEN));
}

TEST_F(SpriteTest, BlendFunctionFollowsTheTextureAndCanBeSet) {
  Sprite* sprite = addSprite(quadrants_.get());
  EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::premultiplied());
  const uint8_t pixel[4] = {255, 255, 255, 255};
  // The last argument marks the pixels as not premultiplied, which is what gives this sprite the
  // other default blend.
  RefPtr<Texture> straight(Texture::createWithPixels(pixel, 1, 1, false));
  Sprite* other = addSprite(straight.get());
  EXPECT_EQ(other->getBlendFunc(), engine::BlendFunc::straight());
  // (zero, one - src alpha) erases what lies below.
  root_->removeAllChildren();
  Sprite* below = addSprite(quadrants_.get());
  below->setScale(16);
  below->setPosition(32, 32);
  // Added after below, so it is drawn on top of it and finds its pixels already there to erase.
  Sprite* eraser = addSprite(quadrants_.get());
  // Makes the eraser 16 x 16, covering 24 to 40. The probe at (30, 34) is inside it, the one at
  // (20, 44) outside.
  eraser->setScale(8);
  eraser->setPosition(32, 32);
  eraser->setBlendFunc(engine::BlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA));
  drawScene();
  // The eraser is opaque, so the factor for what lies below is 1 - 1 = 0. It clears the alpha
  // along with the colour.
  EXPECT_TRUE(pixelNear(readPixel(30, 34), Color4B(0, 0, 0, 0)));
  EXPECT_TRUE(pixelNear(readPixel(20, 44), RED));
}

TEST_F(SpriteTest, OneTextureDrawsInOneCallAndChangesBreakBatches) {
  const uint8_t pixel[4] = {255, 255, 255, 255};
  // The three extra textures hold identical pixels but are separate objects, so what breaks a
  // batch is the texture itself and not its content.
  RefPtr<Texture> textures[4] = {quadrants_, RefPtr<Texture>(Texture::createWithPixels(pixel, 1, 1, true)),
                                 RefPtr<Texture>(Texture::createWithPixels(pixel, 1, 1, true)),
                                 RefPtr<Texture>(Texture::createWithPixels(pixel, 1, 1, true))};
  for (int i = 0; i < 100; ++i) addSprite(quadrants_.get())->setPosition(static_cast<float>(i % 60), 10);
  drawScene();
  EXPECT_EQ(renderer_->getStats().drawCalls, 1u);
  root_->removeAllChildren();
  for (int i = 0; i < 100; ++i) addSprite(textures[i % 4].get());
  drawScene();
  // Neighbours always differ in texture, giving one call per sprite. Sorting by texture would give
  // 4 calls but would change which sprite lies on top.
  EXPECT_EQ(renderer_->getStats().drawCalls, 100u);
}

// A drawn sprite may keep its computed corners and colours, so each step changes a property or two
// after a frame and checks that the next frame shows it.
TEST_F(SpriteTest, ChangesAfterAFrameShowInTheNext) {
  Sprite* sprite = addSprite(quadrants_.get());
  sprite->setScale(16);
  sprite->setPosition(32, 32);
  drawScene();
  EXPECT_TRUE(pixelNear(readPixel(24, 40), RED));
  sprite->setFlipX(true);
  drawScene();
  EXPECT_TRUE(pixelNear(readPixel(24, 40), GREEN));
  sprite->setColor(engine::Color3B{0, 0, 0});
  drawScene();
  EXPECT_TRUE(pixelNear(readPixel(24, 40), BLACK));
  sprite->setColor(engine::Color3B::white());
  sprite->setPosition(16, 16);
  drawScene();
  // Centred on (16, 16), the sprite covers 0 to 32, and (8, 8) is the middle of its bottom-left
  // quadrant.
  EXPECT_TRUE(pixelNear(readPixel(8, 8), WHITE));  // flipped: white is bottom-left now
  EXPECT_TRUE(pixelNear(readPixel(40, 40), BLACK));
  // With one texel the sprite shrinks to 16 x 16 around (16, 16), so the probe at its centre finds
  // red alone.
  sprite->setTextureRect(engine::Rect(0, 0, 1, 1));
  sprite->setFlipX(false);
  drawScene();
  EXPECT_TRUE(pixelNear(readPixel(16, 16), RED));
}

TEST_F(SpriteTest, BatchNodeDrawsItsSpritesInOneCallWithItsBlend) {
  engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(quadrants_.get(), 100);
  ASSERT_TRUE(batch);
  root_->addChild(batch);
  for (int i = 0; i < 50; ++i) batch->addChild(Sprite::createWithTexture(batch->getTexture()));
  const engine::BlendFunc eraser(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
  // Set between the two groups: sprites already in the batch must take the new blend, and those
  // added later must pick it up on joining.
  batch->setBlendFunc(eraser);
  for (int i = 0; i < 50; ++i) batch->addChild(Sprite::createWithTexture(batch->getTexture()));
  for (const auto& child : batch->getChildren()) {
    // The cast holds because this test adds nothing but sprites to the batch.
    EXPECT_EQ(static_cast<Sprite*>(child.get())->getBlendFunc(), eraser);
  }
  drawScene();
  // A single sprite with a different blend would have split the batch into more calls.
  EXPECT_EQ(renderer_->getStats().drawCalls, 1u);
  engine::setLogQuiet(true);
  EXPECT_EQ(engine::SpriteBatchNode::create(FIXTURES + "nothing-here.png"), nullptr);
  engine::setLogQuiet(false);
}

TEST_F(SpriteTest, MissingPicturesAndFramesGiveNull) {
  engine::setLogQuiet(true);
  EXPECT_EQ(Sprite::create(FIXTURES + "nothing-here.png"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing-here.png"), nullptr);
  EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
  engine::setLogQuiet(false);
  // Unlike a missing picture, asking for no picture is valid and gives a usable sprite without a
  // texture.
  Sprite* empty = Sprite::create();
  ASSERT_TRUE(empty);
  root_->addChild(empty);
  drawScene();  // draws nothing, and does not crash
  EXPECT_EQ(renderer_->getStats().drawCalls, 0u);
}

TEST_F(SpriteTest, CreatedFromAFileThroughTheCache) {
  Sprite* sprite = Sprite::create(FIXTURES + "quadrants.png");
  ASSERT_TRUE(sprite);
  // The same path leads to the texture that SetUp loaded, so the picture is shared and not loaded
  // twice.
  EXPECT_EQ(sprite->getTexture(), quadrants_.get());
  EXPECT_EQ(sprite->getContentSize(), engine::Size(2, 2));
}

}  // namespace

namespace {

// The pattern a mask program follows: its own fragment source on the
// engine's vertex source, a second texture on unit 1, a uniform set between
// flushes so it reaches only this sprite's quads.
TEST_F(SpriteTest, CustomProgramWithAMaskOnUnitOneAndItsOwnUniform) {
  // Red is taken from the main texture and green from the mask, so each channel shows whether its
  // sampler read the right unit.
  static const char* FRAGMENT = R"(varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
uniform float u_gain;
void main() {
  vec4 t = texture2D(u_texture, v_texCoord);
  vec4 m = texture2D(u_mask, v_texCoord);
  gl_FragColor = vec4(t.r * u_gain, m.g * u_gain, 0.0, 1.0) * v_color;
}
)";
  RefPtr<engine::ShaderProgram> program(engine::ShaderProgram::createWithSource(
      engine::ShaderCache::positionTextureColorVertexSource(), FRAGMENT));
  ASSERT_TRUE(program);
  const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
  RefPtr<Texture> texture(Texture::createWithPixels(red, 1, 1, true));
  RefPtr<Texture> mask(Texture::createWithPixels(green, 1, 1, true));
  Sprite* sprite = addSprite(texture.get());
  sprite->setShaderProgram(program.get());
  sprite->setScale(64);
  sprite->setPosition(32, 32);

  // Spelled out instead of calling drawScene, because the uniforms and the mask have to be set
  // after the frame begins and before the sprite is visited.
  renderer_->beginFrame(testsupport::pixelView(SURFACE, SURFACE));
  // A uniform applies to a whole draw call, so quads already waiting are sent before the values
  // change.
  renderer_->flush();
  // A sampler uniform takes the number of the texture unit, not the name of the texture.
  program->setUniform(program->getUniformLocation("u_mask"), 1);
  program->setUniform(program->getUniformLocation("u_gain"), 0.5f);
  // Bound through the state cache, so that its record of the bindings matches what GL has.
  renderer_->getStateCache().bindTexture(1, mask->getName());
  root_->visit(*renderer_, engine::AffineTransform::identity());
  renderer_->endFrame();
  // Each channel is 1.0 * 0.5, about 128. A mask sampler left on the red texture would give zero
  // green.
  EXPECT_TRUE(pixelNear(readPixel(32, 32), Color4B(128, 128, 0, 255)));
}

}  // namespace
