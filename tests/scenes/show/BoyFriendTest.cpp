// The boyfriend's room played headless as a player plays it: categories
// opened and thumbnails tapped with real touches, the frames drawn from the
// generated asset pack.
#include <gtest/gtest.h>

#include "RoomPlay.h"
#include "engine/particles/ParticleSystem.h"
#include "scenes/show/BoyFriend.h"
#include "toolkit/KQSprite.h"
#include "toolkit/layout/KQLayerJson.h"

namespace {

// Plays the boyfriend's room from entry to exit. A test enters from a marker street, taps through
// the outfit menu, and then checks three things that must agree: the global holding the choice,
// the sprite on the figure and the pixels of the drawn frame. The exits are checked through the
// globals they set for the next scene and the marker scene that ends up running. State is carried
// in globals and in the room's own memory, so both are reset before the launch.
class BoyFriendTest : public roomplay::RoomPlayTest {
 protected:
  void SetUp() override {
    g_flagBoySkin = 0;
    // Garments are categories 1 to CATEGORY_COUNT - 1. The skin has no garment, so its global is
    // cleared separately above.
    for (int c = 1; c < BoyFriend::CATEGORY_COUNT; ++c) BoyFriendFigure::globalOf(BoyFriend::garmentOf(c)) = 0;
    g_flagShow = 0;
    g_boyIsHere = 0;
    BoyFriend::resetMemory();
    launch(&roomplay::markerScene<SCENE_STREET>);
    // Launching registers a marker scene for this number too, so the real room has to be
    // registered afterwards or the marker would replace it.
    registerSceneFactory(SCENE_BOYFRIEND, &BoyFriend::scene);
  }
  BoyFriend* enter() { return enterRoom<BoyFriend>(SCENE_BOYFRIEND); }
  void tapCategory(BoyFriend* room, int index) { RoomPlayTest::tapCategory(room->getOutfitMenu(), index, 60); }
  void tapThumb(BoyFriend* room, int index) { RoomPlayTest::tapThumb(room->getOutfitMenu(), index); }
};

TEST_F(BoyFriendTest, ANeverDressedBoyfriendArrivesInTheFirstOfEverything) {
  BoyFriend* room = enter();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(driver_->sounds()->musicFile(), "sound/background3.mp3");
  ASSERT_NE(room->getFigure().figure(), nullptr);
  EXPECT_EQ(room->getFigure().figure()->getSpriteFileName(), "boyFriend/s01.png");
  for (int c = 1; c < BoyFriend::CATEGORY_COUNT; ++c) {
    ASSERT_NE(room->getFigure().piece(BoyFriend::garmentOf(c)), nullptr) << c;
  }
  EXPECT_FALSE(room->getSideFrame()->isVisible());
  EXPECT_EQ(room->getBarFrame()->getParent(), room) << "the bar frame is the room's, out of the layout";
}

TEST_F(BoyFriendTest, EveryGarmentChangesHisPictureAndItsGlobal) {
  BoyFriend* room = enter();
  ASSERT_NE(room, nullptr);
  for (int category = 1; category < BoyFriend::CATEGORY_COUNT; ++category) {
    SCOPED_TRACE(category);
    const BoyGarment garment = BoyFriend::garmentOf(category);
    tapCategory(room, category);
    ASSERT_TRUE(room->getSideFrame()->isVisible());
    driver_->frames(1);
    engine::RefPtr<engine::Image> before = driver_->frame();
    // The reference keeps the old garment alive once it is replaced, so its missing parent can
    // still be checked below.
    engine::RefPtr<KQSprite> old = room->getFigure().piece(garment);
    tapThumb(room, 3);
    // Thumbnails count from 0 and items from 1: tapping index 3 stores 4 and shows picture 4.
    EXPECT_EQ(BoyFriendFigure::globalOf(garment), 4);
    KQSprite* worn = room->getFigure().piece(garment);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->getSpriteFileName(), BoyFriendFigure::pictureOf(garment, 4));
    EXPECT_EQ(old->getParent(), nullptr);
    engine::RefPtr<engine::Image> after = driver_->frame();
    EXPECT_GT(changedPoints(before.get(), after.get(), worn), 0) << "his picture changes where it lies";
    ASSERT_NE(room->getSparkle(), nullptr);
    EXPECT_EQ(room->getSparkle()->getPosition(), worn->getPosition());
  }
}

TEST_F(BoyFriendTest, ASkinChangesEverySkinPartAndKeepsTheGarments) {
  BoyFriend* room = enter();
  ASSERT_NE(room, nullptr);
  KQSprite* figure = room->getFigure().figure();
  // Both points are in the figure's own coordinates and are converted to design points once. The
  // same two places are then compared before and after the skin change, away from the garments
  // that stay the same.
  const engine::Vec2 face = figure->convertToWorldSpace({150, 612});
  const engine::Vec2 hand = figure->convertToWorldSpace({80, 326});
  tapCategory(room, BoyFriend::SKIN);
  engine::RefPtr<engine::Image> before = driver_->frame();
  engine::RefPtr<KQSprite> clothes = room->getFigure().piece(BoyGarment::Clothes);
  tapThumb(room, 3);
  engine::RefPtr<engine::Image> after = driver_->frame();
  EXPECT_EQ(g_flagBoySkin, 4);
  EXPECT_EQ(figure->getSpriteFileName(), "boyFriend/s04.png");
  EXPECT_GT(distance(pixelOf(before.get(), face), pixelOf(after.get(), face)), 30);
  EXPECT_GT(distance(pixelOf(before.get(), hand), pixelOf(after.get(), hand)), 30);
  EXPECT_EQ(room->getFigure().piece(BoyGarment::Clothes), clothes.get()) << "the garments stay";
  ASSERT_NE(room->getSparkle(), nullptr);
  // For a skin the sparkle belongs to the figure itself, whereas for a garment it takes that
  // garment's position.
  EXPECT_EQ(room->getSparkle()->getParent(), figure);
}

TEST_F(BoyFriendTest, TheNextButtonPutsHimOnTheStageInTheSameOutfit) {
  BoyFriend* room = enter();
  ASSERT_NE(room, nullptr);
  tapCategory(room, 4);  // crowns
  tapThumb(room, 5);
  // The index one past the last category is the next button. It shares the bar with the
  // categories, so the same helper can tap it.
  tapCategory(room, BoyFriend::CATEGORY_COUNT);
  EXPECT_EQ(g_flagShow, 1) << "stage 1 when none was chosen";
  EXPECT_EQ(g_boyIsHere, 1);
  driver_->frames(SETTLE_FRAMES);
  EXPECT_EQ(markerShown(), SCENE_SHOW);
  // The stage dresses him from the same globals through the same figure.
  engine::RefPtr<KQLayerJson> stageLayout = KQLayerJson::create(BoyFriendFigure::LAYOUT_FILE);
  BoyFriendFigure onStage;
  ASSERT_TRUE(onStage.build(stageLayout.get()));
  // Thumbnail 5 stored crown 6, and a figure built from scratch picks that up from the global
  // alone.
  EXPECT_EQ(onStage.piece(BoyGarment::Crown)->getSpriteFileName(), "boyFriend/crown/006.png");
}

TEST_F(BoyFriendTest, TheNextButtonKeepsAStageChosenBefore) {
  g_flagShow = 3;
  BoyFriend* room = enter();
  ASSERT_NE(room, nullptr);
  tapCategory(room, BoyFriend::CATEGORY_COUNT);
  EXPECT_EQ(g_flagShow, 3);
}

TEST_F(BoyFriendTest, TheStreetButtonSetsTheLoadingScenesNumberFirst) {
  // Starting from another scene's number makes the check meaningful, because only the button can
  // have turned it into the street.
  g_middleNextScene = SCENE_SPA;
  BoyFriend* room = enter();
  ASSERT_NE(room, nullptr);
  driver_->tap(centreOf(room->getRoomMenu()->getStreetButton()));
  // This is checked before further frames run, so the number is known to be set by the tap itself
  // and not later in the scene change.
  EXPECT_EQ(g_middleNextScene, SCENE_STREET);
  driver_->frames(SETTLE_FRAMES);
  EXPECT_EQ(markerShown(), SCENE_STREET);
  EXPECT_EQ(driver_->sounds()->musicFile(), "sound/background2.mp3");
}

TEST_F(BoyFriendTest, TheSnapshotHidesTheBarsAndTheOpenListUntilItCloses) {
  BoyFriend* room = enter();
  ASSERT_NE(room, nullptr);
  tapCategory(room, 2);
  tapCornerMenu(room->getRoomMenu(), RoomMenu::TAG_CAMERA);
  EXPECT_FALSE(room->getOutfitMenu()->bar()->isVisible());
  EXPECT_FALSE(room->getBarFrame()->isVisible());
  EXPECT_FALSE(room->getSideFrame()->isVisible());
  // The list is only hidden here, not closed: it still exists and comes back with the bars when
  // the snapshot closes.
  EXPECT_FALSE(room->getOutfitMenu()->list()->isVisible());
  closeSnapshot(room->getRoomMenu());
  EXPECT_TRUE(room->getOutfitMenu()->bar()->isVisible());
  EXPECT_TRUE(room->getBarFrame()->isVisible());
  EXPECT_TRUE(room->getSideFrame()->isVisible());
  EXPECT_TRUE(room->getOutfitMenu()->list()->isVisible());
}

}  // namespace
