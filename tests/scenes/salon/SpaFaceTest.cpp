// The spa's face treatments on the close-up, played with real touches:
// cleanser and its wash, the blemish removers, tweezers, cucumber slices,
// glitter, and what the full figure shows afterwards.

#include "engine/sprite/RenderTexture.h"
#include "scenes/salon/SpaFixture.h"

namespace spatest {
namespace {

class SpaFaceTest : public SpaTest {
 protected:
  // Presses a tool, lets its pick-up settle, and puts the finger at `finger`.
  void holdTool(int page, const std::string& key, engine::Vec2 finger) {
    driver_->touchDown(at(page, key));
    driver_->seconds(0.45f);
    driver_->touchMove(finger);
    driver_->frames(1);
  }
  // Lets go at `finger` and waits until the tool is back in the strip.
  void letGo(engine::Vec2 finger) {
    driver_->touchUp(finger);
    driver_->seconds(0.5f);
  }
};

TEST_F(SpaFaceTest, CleanserOnHalfTheFaceShowsThereOnlyAndTheShowerFadesItPassByPass) {
  goToPage(3);
  ASSERT_TRUE(spa()->getDirtSurface()->isVisible());
  const engine::Vec2 left(270, 480), right(450, 480);
  const engine::Color4B left0 = pixelAt(left), right0 = pixelAt(right);
  holdTool(3, "002", {230, 380});
  for (float x : {230.0f, 280.0f, 330.0f}) glide({x, 380}, {x, 640}, 8);
  letGo({330, 640});
  saveFrame("cleanser");
  ASSERT_TRUE(spa()->getFaceSurface()->isVisible());
  EXPECT_GT(colourDistance(pixelAt(left), left0), 40) << "foam where the cleanser went";
  EXPECT_LE(colourDistance(pixelAt(right), right0), 6) << "none on the other half";
  const int painted = colourDistance(pixelAt(left), left0);

  // The wash brush lands 80 left of and 160 below the shower's top-left corner.
  holdTool(3, "shower", {398, 572});
  driver_->seconds(0.35f);
  const int afterTwoPasses = colourDistance(pixelAt(left), left0);
  driver_->seconds(1.5f);
  const int afterManyPasses = colourDistance(pixelAt(left), left0);
  saveFrame("cleanser-washed");
  letGo({398, 572});
  EXPECT_LT(afterTwoPasses, painted);
  EXPECT_GT(afterTwoPasses, painted / 4) << "a pass takes only part of the foam";
  EXPECT_LT(afterManyPasses, afterTwoPasses);
  EXPECT_FALSE(Spa::s_treatments.DIRTYFACE_TAG) << "the water washed the dirt too";
}

TEST_F(SpaFaceTest, EachRemoverErasesOnlyItsOwnBlemishAndAShadowOnlyAfterItsSpot) {
  goToPage(5);
  const engine::Vec2 spot(360.5f, 506), ring(373, 506), otherSpot(238.5f, 471);
  const engine::Color4B spot0 = pixelAt(spot), ring0 = pixelAt(ring), other0 = pixelAt(otherSpot);
  // The shadow remover's tip is 66 left of and 41 above the finger.
  const engine::Vec2 shadowFinger = spot + engine::Vec2(66, -41);
  holdTool(5, "003", shadowFinger);
  letGo(shadowFinger);
  EXPECT_LE(colourDistance(pixelAt(ring), ring0), 6) << "no shadow comes off before its spot";

  // The acne remover's tip is 123 left of and 95 above the finger.
  holdTool(5, "002", spot + engine::Vec2(123, -95));
  letGo(spot + engine::Vec2(123, -95));
  EXPECT_GT(colourDistance(pixelAt(spot), spot0), 30) << "the spot is gone";
  EXPECT_LE(colourDistance(pixelAt(otherSpot), other0), 6) << "one spot per touch";
  EXPECT_FALSE(Spa::s_treatments.acne);

  holdTool(5, "003", shadowFinger);
  letGo(shadowFinger);
  saveFrame("removers");
  EXPECT_GT(colourDistance(pixelAt(ring), ring0), 10) << "now its shadow comes off";
  EXPECT_FALSE(Spa::s_treatments.acne_shadow);
  EXPECT_LE(colourDistance(pixelAt(otherSpot), other0), 6);
}

TEST_F(SpaFaceTest, TweezersPluckABrowOncePer300MsAndEachBrowOnce) {
  goToPage(7);
  // The tweezers' tip is 80 left of and 50 above the finger.
  const engine::Vec2 tipToFinger(80, -50);
  holdTool(7, "002", engine::Vec2(258, 622) + tipToFinger);
  EXPECT_FALSE(Spa::s_treatments.brow);
  EXPECT_EQ(played("spa_forceps"), 1);
  ASSERT_NE(closeUp("brow_1"), nullptr);
  // Straight on to the next brow (where it does not overlap the third): too soon.
  driver_->touchMove(engine::Vec2(272, 626) + tipToFinger);
  driver_->frames(1);
  EXPECT_EQ(played("spa_forceps"), 1);
  driver_->seconds(0.4f);
  EXPECT_EQ(closeUp("brow_1"), nullptr) << "the plucked brow is gone";
  EXPECT_NE(closeUp("brow_2"), nullptr);
  driver_->touchMove(engine::Vec2(273, 626) + tipToFinger);
  driver_->frames(1);
  EXPECT_EQ(played("spa_forceps"), 2);
  // Staying on the plucked brow while it fades out catches nothing more.
  for (int i = 0; i < 4; ++i) {
    driver_->seconds(0.1f);
    driver_->touchMove(engine::Vec2(272.0f + static_cast<float>(i % 2), 626) + tipToFinger);
    driver_->frames(1);
  }
  EXPECT_EQ(played("spa_forceps"), 2);
  letGo(engine::Vec2(272, 626) + tipToFinger);
  EXPECT_EQ(closeUp("brow_2"), nullptr);
  EXPECT_NE(closeUp("brow_3"), nullptr);
}

TEST_F(SpaFaceTest, TheEyeBagsComeOffUnderThePouchRemover) {
  goToPage(7);
  const engine::Vec2 bag(286, 493);
  const engine::Color4B bag0 = pixelAt(bag);
  // The remover dabs 110 left of and 110 above the finger.
  holdTool(7, "001", bag + engine::Vec2(110, -110));
  letGo(bag + engine::Vec2(110, -110));
  EXPECT_FALSE(Spa::s_treatments.pouch);
  EXPECT_GT(colourDistance(pixelAt(bag), bag0), 10);
}

TEST_F(SpaFaceTest, ACucumberSnapsToAFreeEyeAndASecondCannotTakeIt) {
  goToPage(6);
  const engine::Vec2 leftEye(297, 534.5f);
  holdTool(6, "cuke1", {300, 300});
  driver_->seconds(0.2f);
  glide({300, 300}, {290, 540}, 6);
  EXPECT_TRUE(spa()->isEyeTaken(1));
  EXPECT_TRUE(closeUp("cuke1")->isVisible());
  letGo({290, 540});
  EXPECT_TRUE(spa()->isEyeTaken(1)) << "it stays on the eye";
  EXPECT_FLOAT_EQ(item(6, "cuke1")->getScale(), 0) << "its menu slice is in use";
  saveFrame("cucumber");

  holdTool(6, "cuke2", {420, 300});
  driver_->seconds(0.2f);
  glide({420, 300}, {300, 530}, 6);
  EXPECT_FALSE(spa()->isEyeTaken(2));
  letGo({300, 530});
  driver_->seconds(0.2f);
  EXPECT_TRUE(spa()->isEyeTaken(1));
  EXPECT_FALSE(spa()->isEyeTaken(2));
  EXPECT_FALSE(closeUp("cuke2")->isVisible());
  EXPECT_FLOAT_EQ(item(6, "cuke2")->getScale(), item(6, "cuke2")->getSavedScale()) << "sent back";

  // A tap on the slice on her eye takes it off.
  driver_->tap(leftEye);
  driver_->seconds(0.5f);
  EXPECT_FALSE(spa()->isEyeTaken(1));
  EXPECT_FALSE(closeUp("cuke1")->isVisible());
}

TEST_F(SpaFaceTest, GlitterFadesTheFrecklesAndTheFullFigureHidesWhatWasTreated) {
  goToPage(8);
  const engine::Vec2 freckle(299, 470);
  const engine::Color4B freckle0 = pixelAt(freckle);
  holdTool(8, "002", {600, 600});
  glide({600, 600}, {620, 620}, 3);
  letGo({620, 620});
  EXPECT_FALSE(Spa::s_treatments.freckle);
  driver_->seconds(3);
  EXPECT_FALSE(closeUp("freckle")->isVisible());
  EXPECT_GT(colourDistance(pixelAt(freckle), freckle0), 10);
  saveFrame("glitter");

  goToPage(1);
  driver_->seconds(1.5f);
  saveFrame("back-to-the-bath");
  EXPECT_TRUE(spa()->getModelLayer()->isVisible());
  EXPECT_FALSE(fullFigure("freckle")->isVisible()) << "treated in the close-up";
  EXPECT_TRUE(fullFigure("acne")->isVisible()) << "not treated";
  EXPECT_FALSE(fullFigure("faceDirty")->isVisible()) << "the dirt went between pages 4 and 5";
  EXPECT_EQ(closeUp("towel")->getUserTag(), Spa::TAG_TOWEL_OFF);
  EXPECT_TRUE(item(2, "towel")->isVisible());
  EXPECT_EQ(item(2, "towel")->getSpriteFileName(), "spa/03_towel.png");
}

}  // namespace
}  // namespace spatest
