// The spa's tool gesture and hair care, played with real touches: taps and
// pick-ups, shampoo bubbles, the shower, conditioner, towel and dryer.

#include "engine/sprite/RenderTexture.h"
#include "scenes/salon/SpaFixture.h"
#include "toolkit/KQLayer.h"

namespace spatest {
namespace {

// The two halves differ in how the press ends: a tap leaves the tool at TAG_PRESSED while it hops,
// a flick turns the same press into TAG_PICKED_UP and swaps shower.png for shower_back.png.
TEST_F(SpaTest, ATapOnlyHopsAToolAndAQuickUpwardDragPicksItUpAtOnce) {
  KQSprite* shower = item(0, "shower");
  ASSERT_NE(shower, nullptr);
  const engine::Vec2 home = at(0, "shower");
  driver_->tap(home);
  driver_->frames(6);
  EXPECT_GT(shower->getPositionY(), shower->getSavedPosition().y + 1) << "the tool hops up";
  EXPECT_EQ(shower->getUserTag(), Spa::TAG_PRESSED);
  driver_->seconds(1);
  EXPECT_EQ(shower->getPosition(), shower->getSavedPosition());
  EXPECT_EQ(shower->getSpriteFileName(), "spa/shower.png");
  EXPECT_EQ(played("spa_shower"), 0);

  // Up by 120 points and above the strip, two frames after the press: no 0.2-s wait.
  flickUp(home, 120);
  EXPECT_EQ(shower->getUserTag(), Spa::TAG_PICKED_UP);
  EXPECT_EQ(shower->getSpriteFileName(), "spa/shower_back.png");
  EXPECT_GT(played("spa_shower"), 0);
  // A held tool pauses the strip; otherwise the same finger would drag the tool and swipe the
  // pages.
  EXPECT_TRUE(spa()->getScrollLayer()->isScrollPaused());
  driver_->touchUp(home + engine::Vec2(0, 120));
  driver_->seconds(0.5f);
  EXPECT_EQ(shower->getSpriteFileName(), "spa/shower.png");
  EXPECT_EQ(shower->getPosition(), shower->getSavedPosition()) << "back in the strip";
}

TEST_F(SpaTest, RubbingWithARaisedShampooAddsBubblesOnlyOnTheHair) {
  engine::Node* bubbles = spa()->getBubbleLayer();
  ASSERT_NE(bubbles, nullptr);
  const engine::Vec2 hair(280, 420), face(384, 470);
  // No bottle raised: the hair cannot be rubbed.
  driver_->drag(hair, hair + engine::Vec2(0, 100), 20);
  EXPECT_EQ(bubbles->getChildrenCount(), 0u);
  const engine::Color4B dry = pixelAt({280, 470});

  driver_->tap(at(0, "hair_shampoo2"));
  driver_->frames(20);
  EXPECT_EQ(spa()->getBubbleColor(), 2);
  EXPECT_EQ(spa()->getFoamBase()->getSpriteFileName(), "spa/bubbleAndFlower/2.png");
  ASSERT_TRUE(spa()->getHairTouchLayer()->isVisible());

  // Thirty moves in thirty frames (17 ms apart): one bubble per 20 ms at most.
  driver_->drag(hair, hair + engine::Vec2(0, 100), 30);
  const size_t rubbed = bubbles->getChildrenCount();
  // With moves 17 ms apart, a 20-ms gap is met on every second one, so 30 moves give about 15
  // bubbles, or 16 if the press adds one. Without the limit there could be about 30. The lower
  // bound leaves room for moves that miss the hair.
  EXPECT_GE(rubbed, 10u);
  EXPECT_LE(rubbed, 16u);
  EXPECT_GT(played("spa_massage"), 0);
  driver_->frames(20);
  EXPECT_GT(colourDistance(pixelAt({280, 470}), dry), 30) << "bubbles show where the hand rubbed";

  driver_->drag(face, face + engine::Vec2(20, 0), 20);
  EXPECT_EQ(bubbles->getChildrenCount(), rubbed) << "none on the face";

  // A full layer takes no more.
  while (bubbles->getChildrenCount() <= static_cast<size_t>(Spa::MAX_BUBBLES)) bubbles->addChild(KQSprite::create());
  // The loop goes on while the count is at most MAX_BUBBLES, so it stops one above it. The layer
  // is then full whether the room tests for more than the maximum or for the maximum itself.
  const size_t full = bubbles->getChildrenCount();
  driver_->drag(hair, hair + engine::Vec2(0, 100), 20);
  EXPECT_EQ(bubbles->getChildrenCount(), full);
}

TEST_F(SpaTest, TheShowerRinsesTheBubblesAndWetsTheHair) {
  driver_->tap(at(0, "hair_shampoo1"));
  driver_->frames(20);
  driver_->drag({280, 420}, {280, 520}, 20);
  ASSERT_GT(spa()->getBubbleLayer()->getChildrenCount(), 0u);
  driver_->tap(at(0, "hair_shampoo1"));  // put it back
  driver_->frames(20);
  // Read well above the stroke, which covers y 420 to 520, so that the change seen later comes
  // from the wet hair and not from foam being rinsed off.
  const engine::Color4B dry = pixelAt({300, 650});

  // The shower to the right of the bubbles: they lie in its first rinse zone.
  useTool(0, "shower", {{500, 300}, {470, 450}, {460, 470}}, false);
  // The finger stays down, since useTool was told not to release. No move is sent during this
  // wait, so the rinsing has to go on by time alone.
  driver_->seconds(1.5f);
  EXPECT_EQ(spa()->getBubbleLayer()->getChildrenCount(), 0u);
  EXPECT_EQ(fullFigure("hair")->getOpacity(), 0);
  EXPECT_EQ(fullFigure("hair_wet")->getOpacity(), 255);
  EXPECT_EQ(fullFigure("hairStray"), nullptr) << "the loose strands are washed away";
  EXPECT_GT(colourDistance(pixelAt({300, 650}), dry), 30) << "the hair looks wet";
  saveFrame("shower");
  driver_->touchUp({460, 470});
  driver_->frames(2);
  EXPECT_GT(spa()->getWaterDropHolder(true)->getChildrenCount(), 0u);
  EXPECT_GT(spa()->getWaterDropHolder(false)->getChildrenCount(), 0u);
  EXPECT_EQ(item(0, "shower")->getSpriteFileName(), "spa/shower.png");
}

TEST_F(SpaTest, ConditionerShowsWherePaintedAndThePageOneShowerWashesItAway) {
  goToPage(1);
  driver_->seconds(0.5f);
  // Both points lie at a height the stroke crosses: x 260 is on it, x 480 is 220 points to its
  // right. They must be read before the bottle is raised, as the later colours are compared with
  // them.
  const engine::Color4B painted0 = pixelAt({260, 550}), spared0 = pixelAt({480, 550});
  driver_->tap(at(1, "hair_conditioner"));
  driver_->frames(20);
  driver_->drag({260, 480}, {260, 620}, 20);
  driver_->frames(2);
  saveFrame("conditioner");
  EXPECT_TRUE(spa()->getHairSurface()->isVisible());
  EXPECT_GT(colourDistance(pixelAt({260, 550}), painted0), 30) << "conditioner where the finger went";
  EXPECT_LE(colourDistance(pixelAt({480, 550}), spared0), 6) << "and nowhere else";
  driver_->tap(at(1, "hair_conditioner"));
  driver_->frames(20);

  // The wash brush lands 80 left of and 160 below the shower's top-left corner.
  useTool(1, "shower", {{330, 300}, {370, 560}, {388, 642}}, false);
  // The finger has just reached its last point, so some conditioner may still be left here.
  // Comparing this colour with the one three seconds later shows the fading go on under a shower
  // that does not move.
  const engine::Color4B early = pixelAt({260, 550});
  driver_->seconds(3);
  saveFrame("conditioner-washed");
  EXPECT_LT(colourDistance(pixelAt({260, 550}), painted0), colourDistance(early, painted0));
  EXPECT_LE(colourDistance(pixelAt({260, 550}), painted0), 12) << "washed away";
  driver_->touchUp({388, 642});
  driver_->frames(2);
}

TEST_F(SpaTest, TheTowelAndTheDryerDryTheHair) {
  goToPage(2);
  driver_->seconds(0.5f);
  ASSERT_TRUE(spa()->getCloseUpLayer()->isVisible());
  EXPECT_FALSE(spa()->getModelLayer()->isVisible());
  EXPECT_EQ(closeUp("hair_wet")->getOpacity(), 255);

  useTool(2, "towel", {{300, 300}, {340, 600}, {370, 780}});
  driver_->seconds(0.5f);
  KQSprite* towel = closeUp("towel");
  EXPECT_TRUE(towel->isVisible());
  EXPECT_EQ(towel->getUserTag(), Spa::TAG_TOWEL_ON);
  EXPECT_FALSE(item(2, "towel")->isVisible());
  EXPECT_EQ(closeUp("hair_wet")->getOpacity(), 0);
  saveFrame("towel");

  // Tapping the towel on her head takes it off; it flies back to the strip.
  driver_->tap({370, 800});
  driver_->seconds(0.6f);
  EXPECT_EQ(towel->getUserTag(), Spa::TAG_TOWEL_OFF);
  EXPECT_FALSE(towel->isVisible());
  EXPECT_TRUE(item(2, "towel")->isVisible());
  EXPECT_EQ(item(2, "towel")->getPosition(), item(2, "towel")->getSavedPosition());
  // The towel covers the wetness rather than ending it: hair_wet returns to 255, so the dryer
  // below starts from wet hair.
  EXPECT_EQ(closeUp("hair_wet")->getOpacity(), 255);

  useTool(2, "dryer", {{480, 300}, {450, 500}, {440, 520}}, false);
  driver_->seconds(1);
  saveFrame("dryer");
  EXPECT_GT(played("dryer"), 0);
  EXPECT_EQ(closeUp("hair")->getOpacity(), 255);
  // Drying fades hair_wet out while the dry hair is fully opaque. After one second it must be
  // below 80, well down from 255 but not necessarily at 0.
  EXPECT_LT(closeUp("hair_wet")->getOpacity(), 80);
  driver_->touchUp({440, 520});
  driver_->seconds(0.5f);
  EXPECT_EQ(item(2, "dryer")->getPosition(), item(2, "dryer")->getSavedPosition());
}

TEST_F(SpaTest, AGripBesideTheShowerHandsItsTouchOnToIt) {
  goToPage(1);
  KQSprite* shower = item(1, "shower");
  ASSERT_NE(item(1, "to_shower"), nullptr);
  // In the grip, clear of the shower's own picture.
  const engine::Vec2 grip(318, 100);
  // The box is in the strip's own coordinates, hence the conversion. If the point lay inside it,
  // the shower could take the touch itself and the test would say nothing about the grip.
  ASSERT_FALSE(shower->getBoundingBox().containsPoint(shower->getParent()->convertToNodeSpace(grip)));
  flickUp(grip, 200);
  EXPECT_EQ(shower->getUserTag(), Spa::TAG_PICKED_UP);
  EXPECT_EQ(shower->getSpriteFileName(), "spa/shower_back.png");
  EXPECT_EQ(item(1, "to_shower")->getPosition(), item(1, "to_shower")->getSavedPosition()) << "the grip stays";
  driver_->touchUp(grip + engine::Vec2(0, 200));
  driver_->seconds(0.5f);
  EXPECT_EQ(shower->getSpriteFileName(), "spa/shower.png");
  EXPECT_EQ(shower->getPosition(), shower->getSavedPosition());
  // The hand-over must leave no special touch area behind on the shower, or later presses would be
  // judged by that instead of by the shower's own place.
  EXPECT_FALSE(shower->isCustomizeTouchRectSet()) << "the shower takes only its own touches again";
}

TEST_F(SpaTest, BathFlowersChangeTheFlowerInTheTub) {
  driver_->tap(at(0, "flower3"));
  driver_->frames(2);
  EXPECT_EQ(spa()->getBathFlower()->getSpriteFileName(), "spa/bubbleAndFlower/flower/003.png");
  EXPECT_GT(played("spa_flower"), 0);
}

}  // namespace
}  // namespace spatest
