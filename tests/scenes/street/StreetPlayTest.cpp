// The street played as a player plays it: the opening tour, the greetings
// from visit to visit, dragging with the skyline behind, the doors, and
// the strip kept between visits.
#include "StreetPlay.h"

#include "scenes/common/Common.h"
#include "toolkit/skeleton/KQSkeletonAnimation.h"

namespace {

using engine::Vec2;

class StreetPlayTest : public StreetPlay {};

// Looks for an exact file name anywhere in the list; neither the order nor the number of plays
// matters.
bool played(const std::vector<std::string>& effects, const std::string& file) {
  return std::find(effects.begin(), effects.end(), file) != effects.end();
}

TEST_F(StreetPlayTest, TheFirstVisitStartsAtTheFirstHouseAndToursSlowlyTowardsTheFarEnd) {
  Street* s = enter();
  ASSERT_NE(s, nullptr);
  KQHScrollLayer* strip = s->getStreetStrip();
  ASSERT_NE(strip, nullptr);
  const float farEnd = strip->getMinPosition();
  // The strip ends at -13 * 768 = -9984, which puts house 14 at the left edge.
  EXPECT_FLOAT_EQ(farEnd, -13 * kHouseWidth);
  // The tour is already running when the street is handed over. At 9984 / 80 = 124.8 points a
  // second, the tolerance of 10 allows for less than a tenth of a second.
  EXPECT_NEAR(stripX(), 0, 10);
  EXPECT_TRUE(s->isFollowing());

  // The tour moves evenly: 80 s from the first house to the far end.
  driver_->seconds(1);
  const float x1 = stripX();
  driver_->seconds(3);
  const float x2 = stripX();
  // Three seconds of the tour cover -9984 * 3 / 80 = -374.4 points. Comparing two positions taken
  // during the tour keeps the start-up frames out of the sum.
  EXPECT_NEAR(x2 - x1, farEnd * 3 / Street::TOUR_SECONDS, 2);
  EXPECT_FLOAT_EQ(skylineX(), Street::SKYLINE_SPEED * x2);

  // The first greeting: she talks, then the line; standing again after 4 s.
  EXPECT_EQ(s->getPrincess()->getAnimationName(0), "talk");
  EXPECT_TRUE(played(driver_->playedEffects(), "sound/street_Oh_its_so_crowded.mp3"));
  driver_->seconds(2);
  // Six seconds have been played by now, well past the 4 s after which she stands again; the
  // "talk" check above came at the fourth second.
  EXPECT_EQ(s->getPrincess()->getAnimationName(0), "standby");
}

TEST_F(StreetPlayTest, TheGreetingChangesFromVisitToVisit) {
  enter();
  driver_->seconds(2.5f);
  // SetUp starts the flag at 0 and the first visit uses that greeting. Later visits alternate
  // between 1 and 2, so the third row goes back to 1 and not to the opening line.
  const struct {
    int flag;
    const char* animation;
    const char* voice;  // null: none
  } visits[] = {{1, "smile", "sound/s1.mp3"}, {2, "touchHair", nullptr}, {1, "smile", "sound/s1.mp3"}};
  for (const auto& visit : visits) {
    // The driver's list of effects grows over the whole run. Its length is noted before the visit
    // so that older sounds can be cut off below; otherwise the "s1" of the first row would satisfy
    // the third row as well.
    const size_t before = driver_->playedEffects().size();
    Street* s = revisit();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(g_streetSoundFlag, visit.flag);
    EXPECT_EQ(s->getPrincess()->getAnimationName(0), visit.animation);
    driver_->seconds(1.2f);
    std::vector<std::string> effects = driver_->playedEffects();
    effects.erase(effects.begin(), effects.begin() + static_cast<long>(before));
    EXPECT_FALSE(played(effects, "sound/street_Oh_its_so_crowded.mp3"));
    if (visit.voice) EXPECT_TRUE(played(effects, visit.voice)) << visit.animation;
    else EXPECT_FALSE(played(effects, "sound/s1.mp3") || played(effects, "sound/s2.mp3"));
  }
  // Standing again 3.5 s after the gesture.
  driver_->seconds(2.5f);
  // The last gesture began with the visit, and 0.6 + 1.2 + 2.5 = 4.3 s have passed since the scene
  // was asked for.
  EXPECT_EQ(street()->getPrincess()->getAnimationName(0), "standby");
}

TEST_F(StreetPlayTest, TheSkylineFollowsADragAtSixTenthsAndKeepsUpWhileTheStripCoasts) {
  // A position other than the -1 of SetUp counts as kept, so the street opens there without the
  // tour, which would otherwise move the strip during the measurements. House 4 at the left edge
  // is -2304, with the skyline at 0.6 of that, -1382.4.
  g_streetScrollPos = houseAtLeft(4);
  Street* s = enter();
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(skylineX(), Street::SKYLINE_SPEED * houseAtLeft(4));
  EXPECT_FALSE(s->isFollowing());
  // A quick swipe to the left.
  driver_->touchDown({600, 300});
  driver_->frames(1);
  // Six moves take the finger from 600 to 360. The skyline is compared after each frame, so a lag
  // of a single frame would show.
  for (float x = 560; x >= 360; x -= 40) {
    driver_->touchMove({x, 300});
    driver_->frames(1);
    EXPECT_FLOAT_EQ(skylineX(), Street::SKYLINE_SPEED * stripX());
  }
  EXPECT_LT(stripX(), houseAtLeft(4) - 150);
  driver_->touchUp({360, 300});
  // Read before the next frame runs, so that the movement measured below is the coasting alone.
  const float lifted = stripX();
  for (int frame = 0; frame < 20; ++frame) {
    driver_->frames(1);
    EXPECT_FLOAT_EQ(skylineX(), Street::SKYLINE_SPEED * stripX()) << frame;
  }
  EXPECT_LT(stripX(), lifted - 20) << "the strip coasts on after the finger lifts";
  driver_->seconds(1);
  EXPECT_FALSE(s->isFollowing());
  EXPECT_FLOAT_EQ(skylineX(), Street::SKYLINE_SPEED * stripX());
}

// A door of the table: the house, a point inside its rectangle, and what it opens.
struct DoorCase {
  int house;
  // In the house picture's own coordinates; onScreen() turns it into the point to tap, wherever
  // the strip stands.
  Vec2 inside;
  int scene;
  // The value expected in g_flagShow; 0 means the door left it alone, since the test resets it
  // before each visit.
  int showStage;
  const char* tune;  // null: unchanged
};

TEST_F(StreetPlayTest, EveryDoorOpensItsRoomAndATapBesideItDoesNothing) {
  const DoorCase doors[] = {
      {1, {218, 397}, SCENE_TITLE, 0, "sound/background1.mp3"},
      {3, {211, 390}, SCENE_SPA, 0, "sound/background3.mp3"},
      {5, {369, 437}, SCENE_MAKE_UP, 0, "sound/background3.mp3"},
      {7, {430, 376}, SCENE_DRESS_UP, 0, "sound/background3.mp3"},
      {9, {155, 397}, SCENE_BOYFRIEND, 0, "sound/background3.mp3"},
      {10, {355, 346}, SCENE_SHOW, 1, nullptr},
      {11, {189, 341}, SCENE_SHOW, 1, nullptr},
      {12, {408, 574}, SCENE_SHOW, 2, nullptr},
      {13, {60, 450}, SCENE_SHOW, 2, nullptr},
      {14, {379, 451}, SCENE_SHOW, 3, nullptr},
  };
  g_streetScrollPos = houseAtLeft(1);
  enter();
  for (const DoorCase& door : doors) {
    SCOPED_TRACE(door.house);
    g_streetScrollPos = houseAtLeft(door.house);
    g_flagShow = 0;
    Street* s = revisit();
    ASSERT_NE(s, nullptr);
    // Cleared once the street is up, so a tune found after the tap was set by the door, and an
    // empty name means the door set none.
    KQUtils::s_currentBGMusic.clear();
    // The pavement in front of the house is no door: the house stays
    // enabled, as it would not if a room were opening.
    driver_->tap(onScreen(door.house, {256, 100}));
    driver_->frames(2);
    ASSERT_TRUE(s->getHouse(door.house)->isEnabled());
    driver_->tap(onScreen(door.house, door.inside));
    // m_roomRect is in picture coordinates too, so the untransformed point of the table can be
    // checked against it.
    EXPECT_TRUE(m_roomRect.containsPoint(door.inside));
    driver_->seconds(0.6f);
    EXPECT_EQ(markerShown(), door.scene);
    EXPECT_EQ(g_flagShow, door.showStage);
    EXPECT_EQ(KQUtils::s_currentBGMusic, door.tune ? door.tune : "");
  }
}

TEST_F(StreetPlayTest, ShopWindowsOpenTheMoreGamesDialogAndTheStreetStays) {
  // Both shop houses in view.
  g_streetScrollPos = houseAtLeft(13) - 300;
  // With the strip at -9216 - 300 = -9516, house 13 spans -300 to 468 on screen and house 14
  // starts at 468.
  Street* s = enter();
  ASSERT_NE(s, nullptr);
  const struct {
    int house;
    Vec2 inside;
  } windows[] = {{13, {322, 374}}, {13, {484, 373}}, {14, {70, 373}}};
  int dialogs = 0;
  for (const auto& window : windows) {
    driver_->tap(onScreen(window.house, window.inside));
    driver_->seconds(0.7f);
    EXPECT_EQ(street(), s);
    EXPECT_TRUE(s->getHouse(window.house)->isEnabled());
    int now = 0;
    // The log keeps its lines from earlier taps, so the whole of it is counted again each time and
    // the expected total rises from 1 to 3.
    for (const std::string& line : driver_->logLines()) now += line == "KQUtils: callaction_void: actiontype 25";
    EXPECT_EQ(now, ++dialogs) << window.house;
  }
}

TEST_F(StreetPlayTest, OnALowPerformanceDeviceTheSalonDoorsGoThroughTheLoadingScene) {
  g_streetScrollPos = houseAtLeft(3);
  enter();
  KQUtils::s_isLowPerformanceDevice = 1;
  const struct {
    int house;
    Vec2 inside;
    int marker;
    int next;
  } doors[] = {{3, {211, 390}, SCENE_LOADING, SCENE_SPA},
               {5, {369, 437}, SCENE_LOADING, SCENE_MAKE_UP},
               {7, {430, 376}, SCENE_LOADING, SCENE_DRESS_UP},
               {9, {155, 397}, SCENE_BOYFRIEND, SCENE_STREET}};
  for (const auto& door : doors) {
    // Reset for each door, so that the room named by the previous one cannot pass for this one's.
    // The boyfriend's door opens its scene directly and must leave this value unchanged.
    g_middleNextScene = SCENE_STREET;
    g_streetScrollPos = houseAtLeft(door.house);
    revisit();
    driver_->tap(onScreen(door.house, door.inside));
    driver_->seconds(0.7f);
    EXPECT_EQ(markerShown(), door.marker) << door.house;
    EXPECT_EQ(g_middleNextScene, door.next) << door.house;
  }
}

TEST_F(StreetPlayTest, ATouchThatDragsTheStripOpensNoDoor) {
  g_streetScrollPos = houseAtLeft(3);
  Street* s = enter();
  // The same point opens the spa when it is tapped without moving, so here it is the drag that
  // keeps the door shut.
  const Vec2 door = onScreen(3, {211, 390});
  driver_->touchDown(door);
  driver_->frames(1);
  driver_->touchMove(door + Vec2(-30, 0));
  driver_->frames(1);
  driver_->touchMove(door + Vec2(-60, 0));
  driver_->frames(1);
  driver_->touchUp(door + Vec2(-60, 0));
  driver_->seconds(1);
  EXPECT_EQ(street(), s);
  // -1 stands for no marker scene running, so none of the rooms has opened.
  EXPECT_EQ(markerShown(), -1);
}

TEST_F(StreetPlayTest, ComingBackFromARoomRestoresTheStripAndTheSkyline) {
  g_streetScrollPos = houseAtLeft(3);
  enter();
  driver_->drag({500, 300}, {300, 300}, 20);
  driver_->seconds(1);
  const float kept = stripX();
  // The drag must really have moved the strip; otherwise the checks below would pass with the
  // position the test itself had set.
  EXPECT_NE(kept, houseAtLeft(3));
  driver_->tap(onScreen(3, {211, 390}));
  driver_->seconds(0.7f);
  ASSERT_EQ(markerShown(), SCENE_SPA);
  // Leaving through the door stores the strip's position, and the next street reads it from there.
  EXPECT_FLOAT_EQ(g_streetScrollPos, kept);
  Street* back = revisit();
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(stripX(), kept);
  EXPECT_FLOAT_EQ(skylineX(), Street::SKYLINE_SPEED * kept);
  EXPECT_FALSE(back->isFollowing()) << "no opening tour when a position was kept";
}

}  // namespace

namespace {

TEST_F(StreetPlayTest, TheSnapshotHidesTheDutyButtonUntilItsViewCloses) {
  g_streetScrollPos = houseAtLeft(2);
  Street* s = enter();
  ASSERT_NE(s, nullptr);
  TNPopupMenu* menu = s->getRoomMenu()->getPopupMenu();
  // Taps are given in world coordinates, so the middle of the node's content box is converted from
  // its own space.
  const auto centre = [](engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
  };
  // The street's column: music, camera and rate, without reset.
  EXPECT_EQ(menu->getItemByTag(RoomMenu::TAG_RESET), nullptr);
  EXPECT_EQ(s->getRoomMenu()->getStreetButton(), nullptr);
  // The menu is unfolded first and given half a second, as the camera item is tapped at the place
  // it has then.
  driver_->tap(centre(menu->getItemByTag(RoomMenu::TAG_MENU)));
  driver_->seconds(0.5f);
  driver_->tap(centre(menu->getItemByTag(RoomMenu::TAG_CAMERA)));
  driver_->seconds(0.5f);
  // The button must be both hidden and disabled, and both have to be undone when the snapshot view
  // closes.
  EXPECT_FALSE(s->getDutyButton()->isVisible());
  EXPECT_FALSE(s->getDutyButton()->isEnabled());
  TNSnapshotLayer* snapshot = s->getRoomMenu()->getSnapshotLayer();
  ASSERT_TRUE(snapshot->isVisible());
  driver_->seconds(0.5f);  // the flash, then the buttons
  driver_->tap(centre(snapshot->getCloseButton()));
  driver_->frames(2);
  EXPECT_FALSE(snapshot->isVisible());
  EXPECT_TRUE(s->getDutyButton()->isVisible());
  EXPECT_TRUE(s->getDutyButton()->isEnabled());
}

}  // namespace
