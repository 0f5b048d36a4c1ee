// Touchable sprites, layers, buttons and frame animations with real textures
// on the headless GL context.
#include <gtest/gtest.h>

#include <array>

#include "engine/scene/ColorLayer.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "toolkit/KQButton.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQSpriteAni.h"
#include "toolkit/ToolkitGLTest.h"

namespace {

// Fixture whose three pictures differ in width (10, 20 and 30), so that the width of the shown
// texture alone tells which one a sprite displays. The placeholder is 2 wide, and a sprite without
// a texture reports 0. A picture added here needs a width of its own to keep that true.
class KQNodesTest : public ToolkitGLTest {
 protected:
  void SetUp() override {
    ToolkitGLTest::SetUp();
    picture("a.png", 10, 10, {255, 0, 0, 255});
    picture("a_on.png", 20, 10, {0, 255, 0, 255});
    picture("b.png", 30, 10, {0, 0, 255, 255});
  }
  float shownWidth(KQSprite* sprite) { return sprite->getTexture() ? sprite->getTexture()->getContentSize().width : 0; }
};

TEST_F(KQNodesTest, ALazySpriteKeepsItsOpacityForTheRealPicture) {
  KQSprite* sprite = KQSprite::spriteWithoutLoad("a.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->isSpriteLoaded());
  // The value is stored for the real picture while the placeholder stays at full opacity. That is
  // why getOpacity gives 255 now and 100 once the load is done.
  sprite->setOpacity2(100);
  EXPECT_EQ(shownWidth(sprite), 2) << "the placeholder";
  EXPECT_EQ(sprite->getOpacity(), 255);
  sprite->loadSpriteTexture(false);
  EXPECT_TRUE(sprite->isSpriteLoaded());
  EXPECT_EQ(shownWidth(sprite), 10);
  EXPECT_EQ(sprite->getOpacity(), 100);
  sprite->unloadSpriteTexture();
  EXPECT_EQ(shownWidth(sprite), 2);
  EXPECT_FALSE(sprite->isSpriteLoaded());
}

TEST_F(KQNodesTest, ASizedLazySpriteStandsWhereItsPictureWillBeAndDrawsNothingUntilItArrives) {
  KQSprite* sprite = KQSprite::spriteSizedWithoutLoad("b.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->isSpriteLoaded());
  EXPECT_EQ(sprite->getTexture(), nullptr) << "nothing drawn, not even the placeholder";
  EXPECT_EQ(sprite->getContentSize(), engine::Size(30, 10));
  sprite->setAnchorPoint({0.5f, 0});
  sprite->setPosition(100, 50);
  const engine::Rect unloaded = sprite->getBoundingBox();
  // The box comes from the size known before loading: the anchor takes half of 30 off x, so 100 -
  // 15 = 85, and y stays at 50. Loading and unloading must both leave it as it is, or a layout
  // would jump when the picture arrives.
  EXPECT_EQ(unloaded, engine::Rect(85, 50, 30, 10));
  sprite->loadSpriteTexture(true);
  finishAsyncLoads();
  EXPECT_EQ(shownWidth(sprite), 30);
  EXPECT_EQ(sprite->getBoundingBox(), unloaded);
  sprite->unloadSpriteTexture();
  EXPECT_EQ(sprite->getTexture(), nullptr);
  EXPECT_EQ(sprite->getBoundingBox(), unloaded) << "unloaded again, it keeps its place";
  EXPECT_EQ(KQSprite::spriteSizedWithoutLoad("missing.png"), nullptr);
}

TEST_F(KQNodesTest, LoadingALoadedSpriteDoesNothingButAnExplicitFileReloads) {
  KQSprite* sprite = KQSprite::create("a.png");
  ASSERT_NE(sprite, nullptr);
  // This changes the name but not the picture. The load without a file then finds the sprite
  // already loaded and returns, so the width stays 10; the overload that names a file loads
  // regardless.
  sprite->setSpriteFileName("b.png");
  sprite->loadSpriteTexture(false);
  EXPECT_EQ(shownWidth(sprite), 10);
  sprite->loadSpriteTexture("b.png", false);
  EXPECT_EQ(shownWidth(sprite), 30);
  EXPECT_EQ(KQSprite::create("missing.png"), nullptr);
}

TEST_F(KQNodesTest, PressingSwapsThePictureBySuffixOrByFile) {
  KQSprite* sprite = KQSprite::create("a.png");
  // With the anchor at the corner the sprite covers 100 to 110 on both axes, so the touches at
  // 105, 105 land inside it.
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition(100, 100);
  // The separator and suffix go in before the extension, turning a.png into a_on.png.
  sprite->setSelectedSpriteSuffix("_", "on", false);
  engine::Director::shared().getRunningScene()->addChild(sprite);
  // The casts give the two nulls a type, so that the template or overload can be resolved. With no
  // callback to run, the press still swaps the picture.
  sprite->setOnClick(static_cast<KQSprite*>(nullptr), static_cast<void (KQSprite::*)(engine::Node*, const engine::Touch&)>(nullptr));
  sprite->clickAble = true;
  sprite->addTouchDelegate();
  engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
  touches.handleTouchBegan(1, {105, 105});
  EXPECT_EQ(sprite->getSpriteFileName(), "a_on.png");
  EXPECT_EQ(shownWidth(sprite), 20);
  // The same touch id as at the start, so this ends the press that swapped the picture and brings
  // the normal one back.
  touches.handleTouchEnded(1, {105, 105});
  EXPECT_EQ(sprite->getSpriteFileName(), "a.png");

  sprite->setNormalFileName("a.png");
  // The suffix set earlier is still in place, yet the explicit file wins: the press shows b.png at
  // 30 wide, not a_on.png at 20.
  sprite->setSelectedFileName("b.png");
  touches.handleTouchBegan(2, {105, 105});
  EXPECT_EQ(shownWidth(sprite), 30);
  touches.handleTouchEnded(2, {105, 105});
  EXPECT_EQ(sprite->getSpriteFileName(), "a.png");

  KQSprite* nameless = KQSprite::create();
  // With no file name there is nothing to extend, so the name stays empty and does not become a
  // bare "_on".
  nameless->loadSpriteTextureAddSuffix("_", "on", false);
  EXPECT_EQ(nameless->getSpriteFileName(), "");
}

TEST_F(KQNodesTest, DisablingSwapsToTheDisabledPicture) {
  KQSprite* sprite = KQSprite::create("a.png");
  sprite->setDisabledSpriteSuffix("_", "on");
  sprite->setEnabled(false, false);
  // The disabled look has its own suffix and needs no touch; enabling the sprite again returns it
  // to the plain name.
  EXPECT_EQ(sprite->getSpriteFileName(), "a_on.png");
  sprite->setEnabled(true, false);
  EXPECT_EQ(sprite->getSpriteFileName(), "a.png");
}

TEST_F(KQNodesTest, AsyncLoadsArriveLaterAndNeverOverwriteANewerPicture) {
  KQSprite* sprite = KQSprite::spriteWithoutLoad("a_on.png");
  sprite->loadSpriteTexture(true);
  EXPECT_TRUE(sprite->isSpriteLoaded()) << "marked loaded at once";
  // The flag runs ahead of the picture: the sprite already counts as loaded while the placeholder
  // is on screen, so isSpriteLoaded does not mean that the picture has arrived.
  EXPECT_EQ(shownWidth(sprite), 2);
  finishAsyncLoads();
  EXPECT_EQ(shownWidth(sprite), 20);

  // Emptying the cache makes b.png a real pending load. Its late arrival must then be dropped in
  // favour of a.png, so the final width is 10, not 30.
  engine::TextureCache::shared().removeAllTextures();
  sprite->loadSpriteTexture("b.png", true);
  sprite->loadSpriteTexture("a.png", false);  // a newer picture, shown at once
  finishAsyncLoads();
  EXPECT_EQ(shownWidth(sprite), 10);

  // A sprite that goes away before its picture arrives is never touched.
  engine::RefPtr<KQSprite> doomed = KQSprite::spriteWithoutLoad("b.png");
  engine::TextureCache::shared().removeAllTextures();
  doomed->loadSpriteTexture(true);
  doomed = nullptr;
  // Both the RefPtr and the pool have to let go before the load finishes, so that the sprite is
  // destroyed while its picture is still on the way. Finishing the load afterwards must not reach
  // into the freed sprite; there is no value left to check.
  engine::AutoreleasePool::shared().drain();
  finishAsyncLoads();
}

TEST_F(KQNodesTest, AFailedLoadKeepsThePlaceholderAndCountsAsLoaded) {
  for (bool async : {false, true}) {
    SCOPED_TRACE(async ? "async" : "sync");
    KQSprite* sprite = KQSprite::spriteWithoutLoad("missing.png");
    sprite->setOpacity2(100);
    sprite->loadSpriteTexture(async);
    finishAsyncLoads();
    // A failure is not left open for another try: the sprite counts as loaded although it shows
    // the placeholder. The stored opacity of 100 is not applied either, since it belongs to a
    // picture that never came.
    EXPECT_TRUE(sprite->isSpriteLoaded());
    EXPECT_EQ(shownWidth(sprite), 2) << "the placeholder";
    EXPECT_EQ(sprite->getOpacity(), 255);
  }
}

TEST_F(KQNodesTest, SpriteFrameSpritesLoadFromTheFrameCacheByName) {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
  engine::Texture* texture = engine::TextureCache::shared().addImage("b.png");
  ASSERT_NE(texture, nullptr);
  // The frame covers 6 x 4 of a 30 x 10 texture, so the content size tells the frame from the
  // whole picture and from the 2 x 2 placeholder.
  frames.addSpriteFrame(engine::SpriteFrame::create(texture, {0, 0, 6, 4}), "tile");
  EXPECT_EQ(KQSprite::createWithSpriteFrameName("nothing"), nullptr);

  KQSprite* sprite = KQSprite::createWithSpriteFrameName("tile");
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->isFromSpriteFrame());
  EXPECT_EQ(sprite->getSpriteFileName(), "tile");
  EXPECT_EQ(sprite->getContentSize(), engine::Size(6, 4));
  auto* copy = dynamic_cast<KQSprite*>(sprite->clone(true, false));
  ASSERT_NE(copy, nullptr);
  // The copy must keep the frame origin along with the name, because "tile" is a key in the frame
  // cache and not a file.
  EXPECT_TRUE(copy->isFromSpriteFrame());
  EXPECT_EQ(copy->getContentSize(), engine::Size(6, 4));

  sprite->unloadSpriteTexture();
  EXPECT_EQ(sprite->getContentSize(), engine::Size(2, 2)) << "the placeholder";
  sprite->loadSpriteTexture(false);
  EXPECT_EQ(sprite->getContentSize(), engine::Size(6, 4)) << "the frame again, by its name";
  sprite->unloadSpriteTexture();
  // Cleared while the sprite is unloaded, so the next load has to look the name up again and finds
  // nothing.
  frames.removeSpriteFrames();
  sprite->loadSpriteTexture(false);
  EXPECT_EQ(sprite->getContentSize(), engine::Size(2, 2)) << "a frame gone from the cache keeps the placeholder";
}

TEST_F(KQNodesTest, ClonesFollowTheLoadedState) {
  KQSprite* lazy = KQSprite::spriteWithoutLoad("a.png");
  lazy->setOpacity2(50);
  auto* lazyCopy = dynamic_cast<KQSprite*>(lazy->clone(true, false));
  ASSERT_NE(lazyCopy, nullptr);
  // Copying a lazy sprite must not trigger its load; the copy carries the file name and can load
  // later by itself.
  EXPECT_FALSE(lazyCopy->isSpriteLoaded());
  EXPECT_EQ(lazyCopy->getSpriteFileName(), "a.png");

  KQSprite* loaded = KQSprite::create("b.png");
  auto* loadedCopy = dynamic_cast<KQSprite*>(loaded->clone(true, false));
  ASSERT_NE(loadedCopy, nullptr);
  EXPECT_EQ(shownWidth(loadedCopy), 30);

  // Both the file and the cached texture have to go, because either could still supply the
  // picture. The clone loads by name again instead of sharing the texture its source holds, hence
  // null.
  std::filesystem::remove(folder_ / "b.png");
  engine::TextureCache::shared().removeAllTextures();
  EXPECT_EQ(loaded->clone(true, false), nullptr) << "a picture that is gone gives no copy";
}

TEST_F(KQNodesTest, LayerLookPassesDownAndDefaultsToWhite) {
  KQLayer* layer = KQLayer::create();
  EXPECT_EQ(layer->getColor2(), engine::Color3B::white());
  KQSprite* a = KQSprite::create("a.png");
  KQSprite* b = KQSprite::create("b.png");
  layer->addChild2(a);
  // The arguments after the child are its z-order and its tag; the tag is what getChildByTag looks
  // for below.
  layer->addChild2(b, 1, 7);
  layer->setColor2({10, 20, 30});
  layer->setOpacity2(99);
  EXPECT_EQ(a->getColor(), (engine::Color3B{10, 20, 30}));
  EXPECT_EQ(b->getOpacity(), 99);
  EXPECT_EQ(layer->getColor2(), (engine::Color3B{10, 20, 30}));
  EXPECT_EQ(layer->getChildByTag(7), b);
  // Unloading a layer also hides it, and the matching load shows it again, so the pair changes
  // visibility as well as textures.
  layer->unloadSpriteTexture();
  EXPECT_FALSE(layer->isVisible());
  EXPECT_FALSE(a->isSpriteLoaded());
  layer->loadSpriteTexture(false);
  EXPECT_TRUE(layer->isVisible());
  EXPECT_EQ(shownWidth(b), 30);
}

TEST_F(KQNodesTest, LayerFadeOutAtDepthZeroHidesOnlyPlainChildrenAndItself) {
  KQLayer* layer = KQLayer::create();
  engine::Director::shared().getRunningScene()->addChild(layer);
  KQSprite* touchable = KQSprite::create("a.png");
  engine::Sprite* plain = engine::Sprite::create("b.png");
  layer->addChild2(touchable);
  layer->addChild(plain);
  // Duration 0.2 plus delay 0.1 puts the hiding at 0.3 seconds: the check at 0.2 comes before it,
  // the one at 0.4 after it. The touchable child fades to 0 as well but keeps its visible flag,
  // because depth 0 does not reach it.
  layer->runActionFadeOut(0.2f, 0.1f, true, 0, false);
  runFor(0.2f);
  EXPECT_TRUE(layer->isVisible()) << "the layer hides after duration + delay";
  runFor(0.2f);
  EXPECT_FALSE(plain->isVisible());
  EXPECT_EQ(plain->getOpacity(), 0);
  EXPECT_TRUE(touchable->isVisible());
  EXPECT_EQ(touchable->getOpacity(), 0);
  EXPECT_FALSE(layer->isVisible());
}

// outer { touchable a, inner layer { plain p, touchable b } }: each level of
// depth lets hiding (fade out) and showing (fade in) reach one level further.
TEST_F(KQNodesTest, LayerFadesHideAndShowTouchableChildrenOnlyWithinTheDepth) {
  using Shown = std::array<bool, 4>;  // a, inner, p, b
  // At depth 1 the inner layer behaves like a layer faded at depth 0. Fading out, it hides itself
  // and its plain child p but not the touchable b, which takes depth 2. Fading in, it shows itself
  // alone, so p stays hidden until depth 2 too. The two directions are therefore not mirror images
  // for plain children.
  const struct {
    int depth;
    Shown afterFadeOut;  // with hide at end
    Shown afterFadeIn;   // from all hidden, when hidden
  } cases[] = {
      {0, {true, true, true, true}, {false, false, false, false}},
      {1, {false, false, false, true}, {true, true, false, false}},
      {2, {false, false, false, false}, {true, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "depth " << c.depth);
    KQLayer* outer = KQLayer::create();
    KQLayer* inner = KQLayer::create();
    KQSprite* a = KQSprite::create("a.png");
    KQSprite* b = KQSprite::create("b.png");
    engine::Sprite* p = engine::Sprite::create("b.png");
    outer->addChild2(a);
    outer->addChild2(inner);
    inner->addChild(p);
    inner->addChild2(b);
    engine::Director::shared().getRunningScene()->addChild(outer);
    // Reads the flags at the moment of the call, in the order of Shown, so one lambda serves both
    // checks.
    const auto shown = [&] { return Shown{a->isVisible(), inner->isVisible(), p->isVisible(), b->isVisible()}; };

    outer->runActionFadeOut(0.2f, 0, true, c.depth, false);
    runFor(0.3f);
    EXPECT_FALSE(outer->isVisible());
    EXPECT_EQ(shown(), c.afterFadeOut);
    const std::initializer_list<engine::Node*> faded{a, b, p};
    for (engine::Node* node : faded) EXPECT_EQ(node->getOpacity(), 0) << "every level fades";

    // Gives the fade in the same start at every depth, since the fade out above left some nodes
    // visible. Opacity is not touched here and stays at the 0 where the fade out ended.
    for (engine::Node* node : std::initializer_list<engine::Node*>{outer, a, inner, p, b}) node->setVisible(false);
    outer->runActionFadeIn(0.2f, 0, true, c.depth, false);
    runFor(0.3f);
    EXPECT_TRUE(outer->isVisible());
    EXPECT_EQ(shown(), c.afterFadeIn);
    // A child within reach is faded up to 255, one out of reach keeps the 0 from the fade out. At
    // depth 0 a is therefore both hidden and transparent.
    EXPECT_EQ(a->getOpacity(), c.afterFadeIn[0] ? 255 : 0);
    // Takes this tree off the shared scene so that later cases do not run with it still attached.
    outer->removeFromParent();
  }
}

TEST_F(KQNodesTest, ThePressedFrameShowsFourMirroredCornersAtTheContentCorners) {
  picture("base/frameleft.png", 4, 4, {255, 255, 255, 255});
  KQSprite* sprite = KQSprite::create("b.png");  // 30 x 10
  sprite->selectedFrameEffect = true;
  sprite->setIsSelected(true);
  ASSERT_EQ(sprite->getChildrenCount(), 4u);
  // The list follows the order of the children: top left, top right, bottom right, bottom left,
  // with y pointing up. The picture is drawn for the top left, so a corner at x = 30 is flipped in
  // x and one at y = 0 in y.
  const struct {
    engine::Vec2 position;
    bool flipX, flipY;
  } corners[] = {{{0, 10}, false, false}, {{30, 10}, true, false}, {{30, 0}, true, true}, {{0, 0}, false, true}};
  for (size_t i = 0; i < std::size(corners); ++i) {
    SCOPED_TRACE(::testing::Message() << "corner " << i);
    auto* corner = dynamic_cast<engine::Sprite*>(sprite->getChildren()[i].get());
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(corner->isVisible());
    EXPECT_EQ(corner->getPosition(), corners[i].position);
    EXPECT_EQ(corner->isFlipX(), corners[i].flipX);
    EXPECT_EQ(corner->isFlipY(), corners[i].flipY);
  }
  // Releasing hides the corners but keeps them as children. The next press shows the same four
  // again, where making new ones would leave eight.
  sprite->setIsSelected(false);
  for (const auto& corner : sprite->getChildren()) EXPECT_FALSE(corner->isVisible());
  sprite->setIsSelected(true);
  EXPECT_EQ(sprite->getChildrenCount(), 4u) << "the corners are made once";
}

TEST_F(KQNodesTest, ClippingDrawsOnlyInsideTheClipRectangle) {
  KQLayer* layer = KQLayer::create();
  layer->setContentSize({64, 64});
  engine::ColorLayer* red = engine::ColorLayer::create({255, 0, 0, 255}, 64, 64);
  layer->addChild(red);
  layer->setPosition(8, 0);
  layer->setClipArea({0, 10, 20, 20}, false);  // layer space: pixels x 8..28, y 10..30

  const engine::ViewGeometry view = testsupport::pixelView(64, 64);
  renderer->beginFrame(view);
  layer->visit(*renderer, engine::AffineTransform::identity());
  renderer->endFrame();
  EXPECT_TRUE(testsupport::pixelNear(testsupport::readPixel(15, 20), {255, 0, 0, 255}));
  EXPECT_TRUE(testsupport::pixelNear(testsupport::readPixel(5, 20), {0, 0, 0, 255}));
  // The red layer reaches up to y = 64, so at y = 35 only the clip, which ends at 30, keeps the
  // pixel black.
  EXPECT_TRUE(testsupport::pixelNear(testsupport::readPixel(15, 35), {0, 0, 0, 255}));
  EXPECT_EQ(layer->getScissorBox(), (engine::PixelBox{8, 10, 20, 20}));

  // During a capture the box of the last screen draw is kept.
  KQUtils::s_isCaptureScreen = true;
  // A box taken from this draw would start at x = 30. The unchanged 8 shows that drawing during a
  // capture does not write it.
  layer->setPosition(30, 0);
  renderer->beginFrame(view);
  layer->visit(*renderer, engine::AffineTransform::identity());
  renderer->endFrame();
  // The flag is static and would outlive this test, so it is put back before the check.
  KQUtils::s_isCaptureScreen = false;
  EXPECT_EQ(layer->getScissorBox(), (engine::PixelBox{8, 10, 20, 20}));
}

TEST_F(KQNodesTest, LayerCloneCopiesTouchableChildrenAndDeepCopiesSprites) {
  KQLayer* layer = KQLayer::create();
  layer->addChild2(KQSprite::create("a.png"), 2, 5);
  engine::Sprite* plain = engine::Sprite::create("b.png");
  plain->setPosition(3, 4);
  layer->addChild(plain, 1, 6);
  // A bare node stands for the kind that is not copied even by a deep clone: tag 7 is missing
  // there, while the plain sprite with tag 6 comes across with its position.
  layer->addChild(engine::Node::create(), 0, 7);
  auto* shallow = dynamic_cast<KQLayer*>(layer->clone(true, false));
  ASSERT_NE(shallow, nullptr);
  EXPECT_NE(shallow->getChildByTag(5), nullptr);
  EXPECT_EQ(shallow->getChildByTag(6), nullptr);
  auto* deep = dynamic_cast<KQLayer*>(layer->clone(true, true));
  ASSERT_NE(deep->getChildByTag(6), nullptr);
  EXPECT_EQ(deep->getChildByTag(6)->getPosition(), engine::Vec2(3, 4));
  EXPECT_EQ(deep->getChildByTag(7), nullptr);
}

TEST_F(KQNodesTest, FrameAnimationLoadsNumberedFilesAndSkipsMissingOnes) {
  // Files are named by the prefix and a three-digit number, f001.png to f005.png.
  for (int i = 1; i <= 5; ++i) picture("f00" + std::to_string(i) + ".png", 4 * i, 4, {255, 255, 255, 255});
  KQSpriteAni* sprite = KQSpriteAni::create("a.png");
  ASSERT_NE(sprite, nullptr);
  sprite->initAni("f", 5, 0.1f, 1, true, 1, 3);
  ASSERT_NE(sprite->getAnimation(), nullptr);
  EXPECT_EQ(sprite->getAnimation()->frames().size(), 5u);
  // The last picture is in the texture cache before anything plays, so setting up the animation
  // already loads the files.
  EXPECT_NE(engine::TextureCache::shared().textureForKey("f005.png"), nullptr);

  std::filesystem::remove(folder_ / "f003.png");
  // With the file gone but its texture cached, frame 3 could still be found, so both are removed.
  // The gap does not end the search: files 4 and 5 are still picked up, which gives 4 frames and
  // not 2.
  engine::TextureCache::shared().removeAllTextures();
  sprite->initAni("f", 5, 0.1f, 1, true, 1, 3);
  EXPECT_EQ(sprite->getAnimation()->frames().size(), 4u);

  // When no file is found, the animation of the previous call is dropped and not kept, and playing
  // then starts no action.
  sprite->initAni("none", 3, 0.1f, 1, true, 1, 3);
  EXPECT_EQ(sprite->getAnimation(), nullptr);
  sprite->playAni(false, false, false);
  EXPECT_EQ(sprite->getActionByTag(KQSpriteAni::ANIMATION_TAG), nullptr);
}

TEST_F(KQNodesTest, FrameAnimationPlaysAndRestoresTheOriginalPicture) {
  for (int i = 1; i <= 3; ++i) picture("g00" + std::to_string(i) + ".png", 4 * i, 4, {255, 255, 255, 255});
  KQSpriteAni* sprite = KQSpriteAni::create("a.png");
  engine::Director::shared().getRunningScene()->addChild(sprite);
  sprite->initAni("g", 3, 0.1f, 1, false, 1, 3);
  sprite->playAni(true, false, false);
  // Three frames of 0.1 seconds run for 0.3, so at 0.15 the action is still there. The frames are
  // 4, 8 and 12 wide; none matches the 10 of a.png, so another width proves that the picture was
  // swapped.
  runFor(0.15f);
  EXPECT_NE(sprite->getActionByTag(KQSpriteAni::ANIMATION_TAG), nullptr);
  EXPECT_NE(shownWidth(sprite), 10);
  sprite->stopAni(true);
  EXPECT_EQ(sprite->getActionByTag(KQSpriteAni::ANIMATION_TAG), nullptr);
  EXPECT_EQ(shownWidth(sprite), 10);
}

TEST_F(KQNodesTest, ButtonTitleIsCentredAndHidesWithoutText) {
  KQButton* button = KQButton::create("b.png");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getClickSound(), "button");
  button->setTitle("Play");
  engine::TextLabel* label = button->getTitleControl();
  // The label depends on a font being found on the machine, so its absence skips the rest of the
  // test and does not fail it.
  if (!label) GTEST_SKIP() << "no font for the title on this machine";
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->getString(), "Play");
  // The centre of the 30 x 10 button is at 15, 5.
  EXPECT_EQ(label->getPosition(), engine::Vec2(15, 5));
  // A null title hides the existing label and does not delete it, so the pointer taken above can
  // still be read.
  button->setTitle(nullptr);
  EXPECT_FALSE(label->isVisible());
}

}  // namespace

namespace {

TEST_F(KQNodesTest, ADelayedFadeInWaitsInvisibleThenEndsAtTheStoredOpacity) {
  KQSprite* sprite = KQSprite::create("a.png");
  engine::Director::shared().getRunningScene()->addChild(sprite);
  sprite->setOpacity2(180);
  sprite->setVisible(false);
  // Duration 0.2 after a delay of 0.3. At 0.2 seconds the sprite is still waiting, at 0.4 it is
  // halfway through the fade, and at 0.7 it is past the end at 0.5 and rests at its stored 180.
  sprite->runActionFadeIn(0.2f, 0.3f, true, 0, true);
  runFor(0.2f);
  EXPECT_FALSE(sprite->isVisible()) << "still waiting";
  EXPECT_EQ(sprite->getOpacity(), 0);
  runFor(0.2f);
  EXPECT_TRUE(sprite->isVisible());
  runFor(0.3f);
  EXPECT_EQ(sprite->getOpacity(), 180) << "the stored opacity, not full";

  sprite->setVisible(false);
  // The third argument decides whether a hidden sprite may be shown. With false it stays hidden
  // even after the full duration.
  sprite->runActionFadeIn(0.2f, 0, false, 0, true);
  runFor(0.3f);
  EXPECT_FALSE(sprite->isVisible()) << "a hidden sprite fades in only when asked to";
}

TEST_F(KQNodesTest, AFadeInWithoutDelayOfAHiddenSpriteAtFullOpacityFadesFromTransparent) {
  KQSprite* sprite = KQSprite::create("a.png");
  engine::Director::shared().getRunningScene()->addChild(sprite);
  sprite->setVisible(false);
  ASSERT_EQ(sprite->getOpacity(), 255);
  // The sprite starts hidden at 255, so the fade has to begin by dropping to 0. After 0.1 of 0.4
  // seconds the value is near 255 / 4, about 64, well under the limit of 128; without the drop it
  // would stand at 255 throughout.
  sprite->runActionFadeIn(0.4f, 0, true, 0, true);
  runFor(0.1f);
  EXPECT_TRUE(sprite->isVisible());
  EXPECT_GT(sprite->getOpacity(), 0);
  EXPECT_LT(sprite->getOpacity(), 128) << "a quarter of the way in";
  runFor(0.4f);
  EXPECT_EQ(sprite->getOpacity(), 255);
}

}  // namespace
