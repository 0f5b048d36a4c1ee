// The wardrobe played headless as a player plays it: entered from the street,
// categories opened and thumbnails tapped with real touches, the frames drawn
// from the generated asset pack.
#include <gtest/gtest.h>

#include <algorithm>

#include "RoomPlay.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "engine/files/UserDefaults.h"
#include "scenes/common/DutyExplanation.h"
#include "scenes/show/DressUp.h"
#include "toolkit/layout/KQLayerJson.h"
#include "toolkit/KQSprite.h"

namespace {

// Plays the wardrobe from entry to exit and checks that a tap reaches the outfit global, the
// princess's sprites and the drawn frame alike. The tests set globals, painted make-up or stored
// duty values first and then enter, because the room reads them while it is being set up. After
// that they work through the outfit menu and the corner menu as a player would. Voice lines, the
// duty counter, the reset and the snapshot are each followed through the state they leave behind,
// including whether a category can still be opened afterwards.
class DressUpTest : public roomplay::RoomPlayTest {
 protected:
  void SetUp() override {
    resetOutfitForTitle();
    g_flagModel = 1;
    g_flagTippet = 0;
    g_flagDutySalonBool = false;
    DressUp::resetMemory();
    launch(&roomplay::markerScene<SCENE_STREET>);
    // This has to follow the launch, which registers a marker scene under the same number and
    // would overwrite the real wardrobe.
    registerSceneFactory(SCENE_DRESS_UP, &DressUp::scene);
  }
  DressUp* enter() { return enterRoom<DressUp>(SCENE_DRESS_UP); }
  void tapCategory(DressUp* room, int index) { RoomPlayTest::tapCategory(room->getOutfitMenu(), index, 70); }
  void tapThumb(DressUp* room, int index) { RoomPlayTest::tapThumb(room->getOutfitMenu(), index); }
  // Opens `category` and taps its thumbnail `index`.
  void choose(DressUp* room, int category, int index) {
    tapCategory(room, category);
    tapThumb(room, index);
  }
  // A frame of her alone: her feet lie behind the bottom bars, which the
  // snapshot hides the same way.
  engine::RefPtr<engine::Image> princessFrame(DressUp* room) {
    // The previous visibility of the three bars is saved and put back, so a list that was open
    // stays open for the next tap. The image is taken while they are hidden, and restoring them
    // draws nothing new.
    engine::Node* bars[] = {room->getOutfitMenu()->bar(), room->getBottomBar(), room->getSideLayer()};
    bool shown[3];
    for (int i = 0; i < 3; ++i) {
      shown[i] = bars[i]->isVisible();
      bars[i]->setVisible(false);
    }
    driver_->frames(1);
    engine::RefPtr<engine::Image> frame = driver_->frame();
    for (int i = 0; i < 3; ++i) bars[i]->setVisible(shown[i]);
    return frame;
  }
  int effectCount(const std::string& file) const {
    const std::vector<std::string> played = driver_->playedEffects();
    return static_cast<int>(std::count(played.begin(), played.end(), file));
  }
};

TEST_F(DressUpTest, FromTheStreetBeforeAnyMakeUpSheIsShownGreetsAndBlinks) {
  ASSERT_TRUE(g_makeUpArray.empty());
  DressUp* room = enter();
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(driver_->logged("KQUtils: onEnterTransitionDidFinish: removeUnusedTextures..."));
  EXPECT_EQ(effectCount("sound/dressUp_ohhurryup.mp3"), 1);
  ASSERT_NE(room->getFigure().body(), nullptr);
  EXPECT_EQ(room->getFigure().piece(Garment::Dress)->getSpriteFileName(), "dressUp/dress/dress/002.png");
  EXPECT_FALSE(room->getSideLayer()->isVisible());
  EXPECT_EQ(room->getDutyDialog(), nullptr) << "no duty, no explanation";
  // The first blink comes 4 to 8 s after the room was built.
  engine::Sprite* closed = room->getFigure().closedEye();
  ASSERT_NE(closed, nullptr);
  bool blinked = false;
  // The limit is 480 frames, or 8 s at 60 frames a second. Entering has already used up some of
  // the wait, so the latest possible first blink still falls inside it.
  for (int frame = 0; frame < 8 * 60 && !blinked; ++frame) {
    driver_->frames(1);
    blinked = closed->isVisible();
  }
  EXPECT_TRUE(blinked);
  driver_->frames(45);
  EXPECT_FALSE(closed->isVisible()) << "the eyes open again";
}

TEST_F(DressUpTest, PaintFromTheMakeUpRoomIsOnHerFace) {
  const engine::Color4B paint{30, 190, 60, 255};
  // The paint needs the renderer, which exists only after the launch, and must be there before the
  // room builds her. Surface 2 of the array becomes the layer with tag 8.
  paintMakeUp(2, paint);
  DressUp* room = enter();
  ASSERT_NE(room, nullptr);
  engine::Sprite* lipstick = room->getFigure().makeUpLayer(8);
  ASSERT_NE(lipstick, nullptr);
  EXPECT_EQ(lipstick->getParent(), room->getPrincessLayer());
  const engine::Vec2 cheek = room->getPrincessLayer()->convertToWorldSpace(
      PrincessFigure::wardrobeDef().makeUp.position + engine::Vec2(-12, -16));
  // The distance adds up the differences of red, green and blue, so (34, 186, 63) against (30,
  // 190, 60) gives 4 + 4 + 3 = 11 and still passes.
  EXPECT_LT(distance(pixelAt(cheek), paint), 12);
}

TEST_F(DressUpTest, EveryCategoryPutsItsItemOnHerAndASecondReplacesIt) {
  DressUp* room = enter();
  ASSERT_NE(room, nullptr);
  // From the lowest layer up, so that each new item lies on top of the earlier ones.
  for (int category : {DressUp::STOCKINGS, DressUp::SHOE, DressUp::GLOVE, DressUp::DRESS, DressUp::NECKLACE,
                       DressUp::BRACELET, DressUp::PROP, DressUp::TIPPET, DressUp::TIARA, DressUp::EARRING}) {
    SCOPED_TRACE(category);
    const Garment garment = DressUp::garmentOf(category);
    tapCategory(room, category);
    ASSERT_TRUE(room->getSideLayer()->isVisible());
    // The list has to be open before this frame is taken, since the thumbnail tap should be the
    // only change between the two pictures.
    engine::RefPtr<engine::Image> before = princessFrame(room);
    tapThumb(room, 2);
    // Index 2 is the third thumbnail, hence item 3. The later tap on index 1 replaces it with item
    // 2.
    EXPECT_EQ(PrincessFigure::globalOf(garment), 3);
    KQSprite* first = room->getFigure().piece(garment);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getSpriteFileName(), PrincessFigure::pictureOf(garment, 3));
    engine::RefPtr<engine::Image> after = princessFrame(room);
    EXPECT_GT(changedPoints(before.get(), after.get(), first), 0) << "her picture changes where the item lies";
    // Without this reference the replaced sprite could be freed on removal, and asking for its
    // parent would be invalid.
    engine::RefPtr<KQSprite> replaced = first;
    tapThumb(room, 1);
    EXPECT_EQ(PrincessFigure::globalOf(garment), 2);
    EXPECT_EQ(room->getFigure().piece(garment)->getSpriteFileName(), PrincessFigure::pictureOf(garment, 2));
    EXPECT_EQ(replaced->getParent(), nullptr) << "the first item is taken off";
    ASSERT_NE(room->getSparkle(), nullptr);
    EXPECT_EQ(room->getSparkle()->getPosition(),
              PrincessFigure::wardrobeDef().garments[static_cast<size_t>(garment)].position);
  }
  EXPECT_EQ(g_flagDressType, 2);
  // The last tap in each category was index 1, so she ends the loop wearing tiara 2.
  EXPECT_NE(room->getFigure().tiaraLight(), nullptr) << "tiara 2 has a light";
}

TEST_F(DressUpTest, TappingTheOpenCategoryAgainClosesItsList) {
  DressUp* room = enter();
  ASSERT_NE(room, nullptr);
  tapCategory(room, DressUp::DRESS);
  EXPECT_TRUE(room->getSideLayer()->isVisible());
  EXPECT_NE(room->getOutfitMenu()->list(), nullptr);
  EXPECT_EQ(effectCount("sound/click.mp3"), 1);
  tapCategory(room, DressUp::DRESS);
  EXPECT_FALSE(room->getSideLayer()->isVisible());
  EXPECT_EQ(room->getOutfitMenu()->list(), nullptr);
  // A value of -1 means that no category is open.
  EXPECT_EQ(room->getOutfitMenu()->selectedCategory(), -1);
  tapCategory(room, DressUp::DRESS);
  EXPECT_NE(room->getOutfitMenu()->list(), nullptr) << "a third tap opens it again";
}

TEST_F(DressUpTest, ThumbnailTapsEarnVoiceLinesAndTheFirstDressItsCompliment) {
  DressUp* room = enter();
  ASSERT_NE(room, nullptr);
  // Voice lines are recognised by the prefix "sound/s", leaving out the two interface sounds that
  // share it. The click and the dress compliment start differently, so they are not counted.
  auto voiceLines = [&] {
    int n = 0;
    for (const std::string& file : driver_->playedEffects()) {
      n += file.rfind("sound/s", 0) == 0 && file != "sound/selected.mp3" && file != "sound/scroll.mp3";
    }
    return n;
  };
  tapCategory(room, DressUp::TIPPET);
  tapThumb(room, 0);
  tapThumb(room, 1);
  EXPECT_EQ(voiceLines(), 0);
  tapThumb(room, 2);
  EXPECT_EQ(voiceLines(), 1) << "the third tap speaks";
  // The counter returns to 0 when a line is spoken, so the dress taps below begin a new count.
  EXPECT_EQ(DressUp::clickTimes, 0);

  tapCategory(room, DressUp::DRESS);
  tapThumb(room, 0);
  EXPECT_EQ(effectCount("sound/dressUp_what_a_nice_dress.mp3"), 1);
  EXPECT_EQ(DressUp::clickTimes, 1);
  tapThumb(room, 1);
  EXPECT_EQ(voiceLines(), 1);
  tapThumb(room, 2);
  EXPECT_EQ(voiceLines(), 2) << "dress taps count twice";
  EXPECT_EQ(effectCount("sound/dressUp_what_a_nice_dress.mp3"), 1) << "only the first dress";
}

TEST_F(DressUpTest, TheLastButtonLeadsToTheShow) {
  DressUp* room = enter();
  ASSERT_NE(room, nullptr);
  // The value 3 is set so that the 1 below can only come from the button. The wardrobe resets the
  // stage, even if one was chosen before.
  g_flagShow = 3;
  tapCategory(room, DressUp::CATEGORY_COUNT);
  EXPECT_EQ(g_flagShow, 1);
  driver_->frames(SETTLE_FRAMES);
  EXPECT_EQ(markerShown(), SCENE_SHOW);
  EXPECT_FALSE(g_flagFirstEnter) << "leaving the wardrobe";
}

TEST_F(DressUpTest, ResetTakesTheOutfitOffAndKeepsHairEyesAndPaint) {
  paintMakeUp(5, {200, 40, 40, 255});
  DressUp* room = enter();
  ASSERT_NE(room, nullptr);
  choose(room, DressUp::SHOE, 3);
  choose(room, DressUp::TIARA, 1);
  // The hair is read after entering, because building her can replace an unset hair with a
  // default.
  const int hair = g_flagHair;
  // The answer must be queued before the tap, since the question comes up while the tap is being
  // handled.
  driver_->answerNextQuestion(true);
  tapCornerMenu(room->getRoomMenu(), RoomMenu::TAG_RESET);
  EXPECT_EQ(g_flagShoe, 0);
  EXPECT_EQ(g_flagTiara, 0);
  EXPECT_EQ(g_flagHair, hair);
  EXPECT_EQ(room->getFigure().piece(Garment::Shoe), nullptr);
  EXPECT_EQ(room->getFigure().tiaraLight(), nullptr);
  EXPECT_EQ(room->getOutfitMenu()->list(), nullptr);
  EXPECT_FALSE(room->getSideLayer()->isVisible());
  // Surface 5 is the layer with tag 11. It sits one point above the position shared by the make-up
  // layers.
  engine::Sprite* liner = room->getFigure().makeUpLayer(11);
  ASSERT_NE(liner, nullptr) << "the paint is shown again";
  EXPECT_FLOAT_EQ(liner->getPositionY(), PrincessFigure::wardrobeDef().makeUp.position.y + 1);
  choose(room, DressUp::SHOE, 0);
  EXPECT_EQ(g_flagShoe, 1) << "the rebuilt room still dresses her";
}

TEST_F(DressUpTest, TheSnapshotHidesTheBarsUntilItCloses) {
  DressUp* room = enter();
  ASSERT_NE(room, nullptr);
  tapCategory(room, DressUp::GLOVE);
  tapCornerMenu(room->getRoomMenu(), RoomMenu::TAG_CAMERA);
  EXPECT_FALSE(room->getOutfitMenu()->bar()->isVisible());
  EXPECT_FALSE(room->getBottomBar()->isVisible());
  EXPECT_FALSE(room->getSideLayer()->isVisible());
  // The snapshot closes the open category as well as hiding it. If it stayed selected, the tap
  // after closing would toggle it shut instead of opening it.
  EXPECT_EQ(room->getOutfitMenu()->selectedCategory(), -1);
  closeSnapshot(room->getRoomMenu());
  EXPECT_TRUE(room->getOutfitMenu()->bar()->isVisible());
  EXPECT_TRUE(room->getBottomBar()->isVisible());
  tapCategory(room, DressUp::GLOVE);
  EXPECT_TRUE(room->getSideLayer()->isVisible()) << "the category opens again";
}

TEST_F(DressUpTest, TheSalonDutyIsExplainedCountsItsTapsAndReportsOnce) {
  engine::UserDefaults& store = engine::UserDefaults::shared();
  // The stored values describe today's duty as belonging to this room and still undecided (-1).
  // They must be written before entering, as the explanation is expected as soon as the room
  // opens.
  store.setInt("salonInt", DressUp::DUTY_NUMBER);
  store.setInt("salonBool", -1);
  store.setString("lastDay", KQUtils::getSystemYMD());
  store.flush();
  g_flagDutySalonBool = true;
  DressUp* room = enter();
  ASSERT_NE(room, nullptr);
  DutyExplanation* dialog = room->getDutyDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isShowing());
  auto* layout = dynamic_cast<KQLayerJson*>(dialog->getContent()->nodeInstance());
  ASSERT_NE(layout, nullptr);
  driver_->tap(centreOf(layout->getSubNodeByKey("ok")));
  driver_->frames(SETTLE_FRAMES);
  // Either outcome counts as closed: the room may have dropped the dialog or kept it hidden.
  EXPECT_TRUE(room->getDutyDialog() == nullptr || !room->getDutyDialog()->isShowing());

  tapCategory(room, DressUp::DRESS);
  // With DUTY_TAPS at 20 this makes 18 thumbnail taps. Together with the category tap above that
  // is 19, one short of the goal. The remainder keeps the taps on the first four thumbnails.
  for (int tap = 0; tap < DressUp::DUTY_TAPS - 2; ++tap) tapThumb(room, tap % 4);
  EXPECT_EQ(room->getDuty().taps(), DressUp::DUTY_TAPS - 1) << "category and thumbnail taps both count";
  EXPECT_EQ(store.getInt("salonBool", -1), -1);
  tapThumb(room, 1);
  EXPECT_EQ(store.getInt("salonBool", -1), 1) << "the twentieth tap wins the duty";
  EXPECT_FALSE(g_flagDutySalonBool);
  // Calling the counter directly shows that the total stays at 20 once the duty has been reported.
  room->dutyClickCount();
  EXPECT_EQ(room->getDuty().taps(), DressUp::DUTY_TAPS) << "nothing counts once reported";
}

}  // namespace
