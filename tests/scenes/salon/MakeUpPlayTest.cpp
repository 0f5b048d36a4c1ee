// The make-up table played through the headless game: appliers dragged out
// of the tool strip, paint checked in the persistent surfaces and on screen,
// side menus, the sponge, the looks and leaving the room.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/GameApplication.h"
#include "engine/files/UserDefaults.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "scenes/common/GameState.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/salon/MakeUp.h"
#include "scenes/street/DailyBonus.h"
#include "support/GameDriver.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"
#include "toolkit/layout/KQLayerPList.h"
#include "ui/TNModalDialog.h"
#include "ui/TNPopupMenu.h"

namespace {

using engine::Vec2;

// Where each applier's paint lands from the finger (the canvas offsets).
const Vec2 kShadowTip(-26, 67);
// A stroke lands at the finger plus this offset, so lining (270, 579) takes a finger at (334,
// 414), well below the eye.
const Vec2 kLinerTip(-64, 165);
// Points where each kind's first source picture is dense.
const Vec2 kLinerSpot(270, 579);
// Doubles as the left lid in the sponge test. With kShadowTip the finger has to be at (287, 506)
// to paint here.
const Vec2 kShadowSpot(261, 573);
// The shadow and liner appliers on page 1.
const Vec2 kLinerItem(300, 100);
// These are fixed points on the screen, so page 1 must be showing before either item is pressed.
const Vec2 kShadowItem(540, 100);

// Null when the page has no layout. Keys are looked up within one page, as "01" is the liner on
// page 1 and the lipstick on page 5.
engine::Node* subNode(MakeUp* room, int page, const std::string& key) {
  KQLayerPList* layout = room->getPage(page);
  return layout ? layout->getSubNodeByKey(key) : nullptr;
}
// Converts the centre of the node's content to world space, so the result follows the strip's
// scrolling. Take it after the node's page has been shown, not before.
Vec2 worldCentre(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Starts the whole game for each test in its own settings folder. The paint surfaces, the look
// flags and MakeUp's statics live outside the room, so setup and teardown reset them by hand;
// otherwise one test's paint or look would reach the next one in the same process.
class MakeUpPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folders.
    dataDir_ = std::filesystem::temp_directory_path() / ("velmora-makeup-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir_);
    // Half of the 768 x 1024 design points a side. screen() divides by 2 to match, so the two have
    // to change together.
    driver_ = std::make_unique<testsupport::GameDriver>(engine::Size(384, 512), dataDir_.string());
    // A failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(driver_->start(app_));
    MakeUp::resetProcessState();
    // Set after the reset so that the reset cannot override it. Rooms then open with the tools in
    // place instead of sliding in, which one test turns on again for itself.
    MakeUp::s_isFirstRun = false;
    // The reset test counts on this model, whose own hair and lens are both number 1.
    g_flagModel = 1;
  }
  void TearDown() override {
    // The driver goes first, so the game is no longer being run when the globals below are emptied
    // and the folder is deleted.
    driver_.reset();
    engine::UserDefaults::resetShared();
    g_flagDutySalonBool = false;
    // Surfaces outlive their room, so without this the next test would open on a painted face.
    g_makeUpArray.clear();
    resetOutfitForTitle();
    MakeUp::resetProcessState();
    std::filesystem::remove_all(dataDir_);
  }

  // A new make-up room from the scene registry, in place of whatever runs
  // (the game's splash before the first), settled on its first frames.
  MakeUp* open() {
    // A zero duration means no fade, so three frames are enough for the new room to be the running
    // scene.
    engine::Director::shared().replaceScene(createScene(SCENE_MAKE_UP), 0);
    driver_->frames(3);
    return room();
  }
  static MakeUp* room() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    // The room is the scene's first child. The result is null when no scene runs, the scene is
    // empty or its first child is of another type, which is why tests assert on open().
    return scene && !scene->getChildren().empty() ? dynamic_cast<MakeUp*>(scene->getChildren()[0].get()) : nullptr;
  }
  // Swipes the tool strip one page further, on its empty lower edge.
  void nextPage() {
    // The finger goes 320 points to the left, and the half second after it lets the strip settle
    // on the page.
    driver_->drag({700, 30}, {380, 30}, 8);
    driver_->seconds(0.5f);
  }
  // Presses an item of the strip, holds until it is picked up, then drags
  // the finger along `path` in one move per frame, and lifts.
  void paintFromMenu(Vec2 item, const std::vector<Vec2>& path) {
    // The path must hold at least one point, because the lift reads its last one. Lifting at that
    // same point adds no stretch of its own to the stroke.
    driver_->touchDown(item);
    driver_->seconds(0.3f);
    for (Vec2 p : path) {
      driver_->touchMove(p);
      driver_->frames(1);
    }
    driver_->touchUp(path.back());
    driver_->frames(2);
  }
  // The screen's colour at a design point (the frame has half the design's pixels).
  engine::Color4B screen(Vec2 p) { return driver_->pixel(static_cast<int>(p.x / 2), static_cast<int>(p.y / 2)); }
  // Alpha is left out, as only the visible colour matters on screen.
  static bool sameColour(engine::Color4B a, engine::Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
  // The alpha of the painted surfaces at points of the model layer, read once.
  struct Paint {
    // Kept in the order of g_makeUpArray, so the MAKE_UP_ constants index both.
    std::vector<engine::RefPtr<engine::Image>> images;
    // Gives -1 for a missing surface or a point outside it, which differs from 0 for an unpainted
    // pixel. A check for 0 therefore fails on a wrong index or point instead of passing by
    // accident.
    int at(int index, Vec2 p) const {
      const engine::Image* image = static_cast<size_t>(index) < images.size() ? images[index].get() : nullptr;
      // Moves from the model layer to the surface's own pixels: (261, 573) becomes column 132, row
      // 415. Rows count up with y, which goes with the false passed to newImage() below.
      const int x = static_cast<int>(p.x) - 129, y = static_cast<int>(p.y) - 158;
      if (!image || x < 0 || y < 0 || x >= image->getWidth() || y >= image->getHeight()) return -1;
      // Four bytes a pixel with alpha last, so column 132 of row 415 is read at (415 * width +
      // 132) * 4 + 3.
      return image->getData()[(static_cast<size_t>(y) * image->getWidth() + x) * 4 + 3];
    }
  };
  // Copies the surfaces as they are now. Later strokes do not change the copy, so a test can hold
  // one from before a stroke and one from after it.
  static Paint paint() {
    Paint p;
    for (engine::RenderTexture* surface : g_makeUpArray) p.images.emplace_back(surface->newImage(false));
    return p;
  }
  // The finger that puts a tip with offset `tip` at `at`.
  static Vec2 finger(Vec2 tip, Vec2 at) { return at - tip; }
  // For example, a tip at (200, 573) needs the finger at (226, 506).
  static Vec2 shadowFinger(Vec2 at) { return finger(kShadowTip, at); }
  // A stroke from the strip across `spot` from 30 left of it to 30 right.
  void paintAcross(Vec2 item, Vec2 tip, Vec2 spot) {
    // The approach ends 30 points left of the spot and a single 60-point move crosses it. The
    // finger makes no stop at the spot itself, so the canvas has to fill in between two moves.
    std::vector<Vec2> path = upTo(item, finger(tip, spot - Vec2(30, 0)));
    path.push_back(finger(tip, spot + Vec2(30, 0)));
    paintFromMenu(item, path);
  }
  void showPage(MakeUp* room, int page) {
    // Jumps to the page without a swipe; the frames let the strip take its new place before node
    // positions are read.
    room->getPageScroll()->showPage(page, false, false);
    driver_->frames(2);
  }
  // Taps a thumbnail of the open side menu, `fromTop` cells below its top.
  void tapSideMenu(MakeUp* room, float fromTop = 40) {
    // The side menu must be open. World y grows upwards, so the top is maxY, and the default of 40
    // lands on the topmost thumbnail.
    const engine::Rect r = room->getSideMenu()->getScrollRect();
    driver_->tap({r.midX(), r.maxY() - fromTop});
  }
  // Taps an item of the corner menu, opening the menu first.
  void cornerMenu(MakeUp* room, int tag) {
    // For the items that ask a question, home and reset, the answer has to be queued with
    // answerNextQuestion() before this call.
    TNPopupMenu* menu = room->getRoomMenu()->getPopupMenu();
    if (!menu->isOpened()) {
      // The items are reachable once the menu has unfolded, hence the half second before the
      // second tap.
      driver_->tap(worldCentre(menu->getItemByTag(RoomMenu::TAG_MENU)));
      driver_->seconds(0.5f);
    }
    driver_->tap(worldCentre(menu->getItemByTag(tag)));
    driver_->seconds(0.1f);
  }
  // From the strip up to `to` in steps of about 40 points.
  static std::vector<Vec2> upTo(Vec2 from, Vec2 to) {
    std::vector<Vec2> path;
    const int steps = 12;
    // Starts at 1 because the finger is already down at `from`, and ends on `to` itself. From
    // (540, 100) to (226, 506) is about 513 points, so each of the 12 steps is about 43.
    for (int i = 1; i <= steps; ++i) path.push_back(from + (to - from) * (static_cast<float>(i) / steps));
    return path;
  }

  std::filesystem::path dataDir_;
  GameApplication app_;
  // Declared after app_, so it is destroyed before the application it was started with.
  std::unique_ptr<testsupport::GameDriver> driver_;
};

TEST_F(MakeUpPlayTest, AShadowStrokeColoursTheLidAlongTheTipOnlyAndStays) {
  MakeUp* makeUp = open();
  ASSERT_NE(makeUp, nullptr);
  // Paint::at() answers -1 for a surface that is not there, so the count is settled before any
  // alpha is compared.
  ASSERT_EQ(g_makeUpArray.size(), 6u);
  nextPage();
  ASSERT_EQ(makeUp->getCurrentPage(), 1);
  // Both lids are read before the stroke, 15 points above its line. The second is the control that
  // must stay as it is.
  const engine::Color4B lidBefore = screen({300, 588});
  const engine::Color4B otherLidBefore = screen({480, 588});

  // Up to the left lid, then across it and past the nose in four fast moves.
  const Vec2 item(540, 100);
  std::vector<Vec2> path = upTo(item, shadowFinger({200, 573}));
  // The tip jumps 50 points a frame here, with the finger going from (276, 506) to (426, 506).
  for (float x : {250.0f, 300.0f, 350.0f, 400.0f}) path.push_back(shadowFinger({x, 573}));
  paintFromMenu(item, path);

  const Paint painted = paint();
  // The tip stopped only at 250 and 300 within this range, so the points between show that fast
  // moves leave no gaps.
  for (float x = 230; x <= 300; x += 10) EXPECT_GT(painted.at(MAKE_UP_SHADOW, {x, 573}), 40) << "lid at x " << x;
  // The tip did pass x 380 on its way to 400. Zero here shows that paint is taken from the source
  // picture and is not a flat brush mark.
  EXPECT_EQ(painted.at(MAKE_UP_SHADOW, {380, 573}), 0) << "the shadow picture is empty between the eyes";
  EXPECT_EQ(painted.at(MAKE_UP_SHADOW, {500, 573}), 0) << "the other lid was not touched";
  EXPECT_EQ(painted.at(MAKE_UP_SHADOW, {260, 611}), 0) << "above the tip's path";
  for (int other : {MAKE_UP_LIPSTICK, MAKE_UP_BLUSHER, MAKE_UP_MASCARA, MAKE_UP_LINER}) {
    EXPECT_EQ(painted.at(other, {260, 573}), 0) << "surface " << other;
  }
  // Overlapping marks of one stroke must not build up. Two coats of 192 blended over each other
  // would come to about 239.
  EXPECT_LT(painted.at(MAKE_UP_SHADOW, {260, 573}), 200) << "the shadow is painted at opacity 192";

  // Leaves time for the applier to clear the face, so that the screen shows the paint alone.
  driver_->seconds(0.5f);
    EXPECT_FALSE(sameColour(screen({300, 588}), lidBefore)) << "the painted lid shows after the finger lifted";
  EXPECT_TRUE(sameColour(screen({480, 588}), otherLidBefore));
  EXPECT_FALSE(makeUp->getCanvas()->isTouchDrawEnabled());
  // The whole stroke counts as one change, however many moves it had.
  EXPECT_EQ(MakeUp::changeTimes, 1);
}


// Each kind, dragged out of its page, paints its own surface, seen at its own depth.
TEST_F(MakeUpPlayTest, EveryKindPaintsItsOwnSurfaceOnly) {
  struct Case {
    const char* name;
    int page;
    const char* item;
    Vec2 tip;
    Vec2 spot;
    int surface;
  };
  const Case cases[] = {
      {"liner", 1, "01", kLinerTip, kLinerSpot, MAKE_UP_LINER},
      {"shadow", 1, "03", kShadowTip, kShadowSpot, MAKE_UP_SHADOW},
      {"mascara", 2, "lash01", {-165, 0}, {270, 580}, MAKE_UP_MASCARA},
      {"blusher", 3, "blush1", {0, 35}, {251, 480}, MAKE_UP_BLUSHER},
      {"lipstick", 5, "01", {-80, 87}, {349, 407}, MAKE_UP_LIPSTICK},
  };
  MakeUp* makeUp = open();
  ASSERT_NE(makeUp, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showPage(makeUp, c.page);
    engine::Node* item = subNode(makeUp, c.page, c.item);
    ASSERT_NE(item, nullptr);
    // All cases share one room and their paint adds up, so each is measured against the state just
    // before it and not against 0.
    const Paint before = paint();
    paintAcross(worldCentre(item), c.tip, c.spot);
    const Paint after = paint();
    EXPECT_GT(after.at(c.surface, c.spot), before.at(c.surface, c.spot) + 40);
    for (int other = 0; other < MAKE_UP_SURFACE_COUNT; ++other) {
      if (other == c.surface) continue;
      EXPECT_EQ(after.at(other, c.spot), before.at(other, c.spot)) << "surface " << other;
    }
    // Lets the applier get home before the next case turns the page.
    driver_->seconds(0.4f);
  }
  for (int i = 0; i < MAKE_UP_SURFACE_COUNT; ++i) {
    // After all five strokes the surfaces must still hang in the model layer at their own depths,
    // since those depths decide what covers what on the face.
    EXPECT_EQ(g_makeUpArray.at(static_cast<size_t>(i))->getParent(), makeUp->getModelLayer());
    EXPECT_EQ(g_makeUpArray.at(static_cast<size_t>(i))->getZOrder(), RENDER_ZORDER_ARRAY[i]);
  }
}

TEST_F(MakeUpPlayTest, TheLinerStaysAboveAShadowPaintedLater) {
  MakeUp* makeUp = open();
  ASSERT_NE(makeUp, nullptr);
  showPage(makeUp, 1);
  paintAcross(kLinerItem, kLinerTip, kLinerSpot);
  driver_->seconds(0.5f);
  const engine::Color4B lined = screen(kLinerSpot);
  // The shadow is aimed at the liner's spot, not its own, so that the two overlap at the pixel
  // compared.
  paintAcross(kShadowItem, kShadowTip, kLinerSpot);
  driver_->seconds(0.5f);
  // Without this the test would also pass if the shadow had missed the spot altogether.
  EXPECT_GT(paint().at(MAKE_UP_SHADOW, kLinerSpot), 40) << "the shadow was painted there too";
  const engine::Color4B after = screen(kLinerSpot);
  // A tolerance of 2 in a channel allows for blending and rounding; shadow lying over the liner
  // would shift the colour further.
  EXPECT_NEAR(after.r, lined.r, 2);
  EXPECT_NEAR(after.g, lined.g, 2);
  EXPECT_NEAR(after.b, lined.b, 2);
}

TEST_F(MakeUpPlayTest, TheSpongeErasesEverySurfaceAlongItsPathAndNowhereElse) {
  MakeUp* makeUp = open();
  ASSERT_NE(makeUp, nullptr);
  showPage(makeUp, 1);
  // Shadow and liner across both eyes.
  const Vec2 leftLid = kShadowSpot, rightLid(490, 573);
  // One stroke over both eyes: the tip goes from 200 to 560 in moves of 60, passing the lids at
  // 261 and 490.
  std::vector<Vec2> across = upTo(kShadowItem, shadowFinger({200, 573}));
  for (float x = 260; x <= 560; x += 60) across.push_back(shadowFinger({x, 573}));
  paintFromMenu(kShadowItem, across);
  driver_->seconds(0.4f);
  std::vector<Vec2> lined = upTo(kLinerItem, finger(kLinerTip, {230, 579}));
  for (float x = 290; x <= 530; x += 60) lined.push_back(finger(kLinerTip, {x, 579}));
  paintFromMenu(kLinerItem, lined);
  driver_->seconds(0.4f);
  const Paint painted = paint();
  ASSERT_GT(painted.at(MAKE_UP_SHADOW, leftLid), 40);
  ASSERT_GT(painted.at(MAKE_UP_SHADOW, rightLid), 40);
  ASSERT_GT(painted.at(MAKE_UP_LINER, kLinerSpot), 40);
  // Kept as an exact value, because the sponge must leave the other eye's pixels untouched and not
  // merely painted.
  const int rightLiner = painted.at(MAKE_UP_LINER, {480, 579});
  ASSERT_GT(rightLiner, 40);

  // The sponge, taken from its place, over the left eye only.
  KQSprite* sponge = makeUp->getSponge();
  ASSERT_NE(sponge, nullptr);
  // Copied before the drag, both as the point to press and as the home to compare with at the end.
  const Vec2 spongeAt = sponge->getPosition();
  driver_->touchDown(spongeAt);
  driver_->frames(1);
  // The finger runs at y 543 and the paint checked lies at 573 and 579, so the sponge has to reach
  // up to 36 points above it. The last move ends at x 280, 210 short of the right lid.
  for (Vec2 p : upTo(spongeAt, {200, 543})) {
    driver_->touchMove(p);
    driver_->frames(1);
  }
  driver_->touchMove({280, 543});
  driver_->frames(1);
  driver_->touchUp({280, 543});
  driver_->seconds(0.5f);

  const Paint erased = paint();
  EXPECT_EQ(erased.at(MAKE_UP_SHADOW, leftLid), 0);
  EXPECT_EQ(erased.at(MAKE_UP_LINER, kLinerSpot), 0);
  EXPECT_GT(erased.at(MAKE_UP_SHADOW, rightLid), 40) << "the other eye keeps its shadow";
  EXPECT_EQ(erased.at(MAKE_UP_LINER, {480, 579}), rightLiner) << "and its liner";
  // Clean mode stays on after the lift, even with the sponge back in its place.
  EXPECT_TRUE(makeUp->isCleanMode());
  EXPECT_EQ(sponge->getPosition().x, spongeAt.x) << "the sponge went home";
}


// A side menu lists its thumbnails reversed from its second opening on; a
// tap still chooses the picture it shows, and the choice is drawn and kept.
TEST_F(MakeUpPlayTest, EveryLookFollowsTheThumbnailShownOnEveryOpening) {
  struct Case {
    const char* name;
    int page;
    const char* proxy;
    // Points at the live global, so the value read after a tap is the one the room has just
    // written.
    int32_t* flag;
    const char* folder;
    int count;
    int firstTop;  // the picture on top at the first opening
    // A getter and not a sprite, so it can be called again after each tap to fetch the sprite then
    // worn.
    KQSprite* (MakeUp::*shown)() const;
  };
  const Case cases[] = {
      {"hair", 0, "toHair", &g_flagHair, "makeUp/hair/hairLeft/", 18, 1, &MakeUp::getHair},
      {"lens", 0, "toEye", &g_flagEye, "makeUp/eye/eye/", 10, 1, &MakeUp::getEyeLens},
      {"earring", 7, "toEarring", &g_flagEarring, "makeUp/earring/earring/", 22, 1, &MakeUp::getEarring},
      {"necklace", 7, "toNecklace", &g_flagNecklace, "makeUp/necklace/necklace/", 21, 1, &MakeUp::getNecklace},
      // The tiaras share the necklaces' first showing.
      {"tiara", 8, "toTiara", &g_flagTiara, "makeUp/tiara/tiara/", 26, 26, &MakeUp::getTiara},
  };
  // Worn from the start so that the tiara, the last case, has a hat to take off.
  g_flagHat = 4;
  MakeUp* makeUp = open();
  ASSERT_NE(makeUp, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showPage(makeUp, c.page);
    engine::Node* proxy = subNode(makeUp, c.page, c.proxy);
    ASSERT_NE(proxy, nullptr);
    // Each menu is opened twice with the top thumbnail tapped. Hair gives picture 1 and then 18,
    // as the list is reversed the second time. Tiaras give 26 both times, because the necklaces
    // have already used up the first showing.
    for (int expected : {c.firstTop, c.count}) {
      const bool firstShowing = expected == 1;
      driver_->tap(worldCentre(proxy));
      ASSERT_NE(makeUp->getSideMenu(), nullptr);
      EXPECT_TRUE(makeUp->getSideLayer()->isVisible());
      if (firstShowing) {
        EXPECT_GT(makeUp->getSideMenu()->getPositionY(), 50) << "a first showing starts at its end";
        driver_->seconds(1.1f);  // and scrolls back to its start
      }
      // The menu has to be at rest here, or the tap would hit another thumbnail than the top one.
      EXPECT_EQ(makeUp->getSideMenu()->getPositionY(), 0);
      tapSideMenu(makeUp);
      EXPECT_EQ(*c.flag, expected);
      KQSprite* look = (makeUp->*c.shown)();
      ASSERT_NE(look, nullptr);
      EXPECT_EQ(look->getSpriteFileName(), KQUtils::createFileName(c.folder, expected));
      EXPECT_EQ(look->getParent(), makeUp->getModelLayer());
      // The proxy again closes the menu.
      driver_->tap(worldCentre(proxy));
      // Closing drops the menu, so its pointer must be fetched anew after the next opening.
      EXPECT_EQ(makeUp->getSideMenu(), nullptr);
      EXPECT_FALSE(makeUp->getSideLayer()->isVisible());
    }
  }
  EXPECT_EQ(g_flagHat, 0) << "a tiara takes the hat off";
}

TEST_F(MakeUpPlayTest, ASidewaysSwipeOverAProxyOpensNothing) {
  MakeUp* makeUp = open();
  ASSERT_NE(makeUp, nullptr);
  engine::Node* proxy = subNode(makeUp, 0, "toHair");
  ASSERT_NE(proxy, nullptr);
  // Measured once for both drags, so the second one relies on the strip having swung back within
  // the half second.
  const Vec2 at = worldCentre(proxy);
  // 160 across and 20 up counts as a swipe of the strip, while 60 across and 50 up further down
  // still opens the menu.
  driver_->drag(at, at + Vec2(160, 20), 6);
  driver_->seconds(0.5f);
  EXPECT_EQ(makeUp->getSideMenu(), nullptr);
  EXPECT_EQ(makeUp->getSideMenuTag(), MakeUp::NO_SIDE_MENU);
  driver_->drag(at, at + Vec2(60, 50), 6);
  EXPECT_NE(makeUp->getSideMenu(), nullptr) << "a short or steep move is still a tap on the proxy";
}


TEST_F(MakeUpPlayTest, PaintOutlivesTheRoomUntilTheTitleEmptiesIt) {
  MakeUp* makeUp = open();
  ASSERT_NE(makeUp, nullptr);
  showPage(makeUp, 1);
  paintAcross(kShadowItem, kShadowTip, kShadowSpot);
  // Held to show that the next room takes over the very same surface instead of making a copy.
  engine::RenderTexture* shadow = g_makeUpArray.at(MAKE_UP_SHADOW);
  const engine::Color4B painted = screen(kShadowSpot);

  MakeUp* again = open();
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again, makeUp);
  // The list covers both visits, so a count of 1 for each line proves that neither greeting was
  // repeated.
  const std::vector<std::string> played = driver_->playedEffects();
  const auto greeted = [&](const std::string& line) {
    return std::count(played.begin(), played.end(), "sound/" + line + ".mp3");
  };
  EXPECT_EQ(greeted("makeUp_ohcanyoumake"), 1) << "the first visit's greeting";
  EXPECT_EQ(greeted("makeUp_hahaplesasedesign"), 1) << "and the next one's";
  EXPECT_EQ(g_makeUpArray.at(MAKE_UP_SHADOW), shadow);
  EXPECT_EQ(shadow->getParent(), again->getModelLayer());
  EXPECT_GT(paint().at(MAKE_UP_SHADOW, kShadowSpot), 40);
  EXPECT_TRUE(sameColour(screen(kShadowSpot), painted));

  driver_->answerNextQuestion(true);
  cornerMenu(again, RoomMenu::TAG_HOME);
  driver_->seconds(1.2f);
  EXPECT_TRUE(g_makeUpArray.empty()) << "the title starts a new game";
  MakeUp* fresh = open();
  ASSERT_NE(fresh, nullptr);
  // The new room fills the emptied list again, so the 0 below means a blank surface and not a
  // missing one.
  ASSERT_EQ(g_makeUpArray.size(), 6u);
  EXPECT_EQ(paint().at(MAKE_UP_SHADOW, kShadowSpot), 0);
}

TEST_F(MakeUpPlayTest, ResetGivesAFreshPrincessOnThePageShown) {
  // The room reads these globals while it is built, so they have to be set before open().
  g_flagEarring = 3;
  g_flagHair = 7;
  g_flagEye = 5;
  MakeUp* makeUp = open();
  ASSERT_NE(makeUp, nullptr);
  ASSERT_NE(makeUp->getEarring(), nullptr);
  EXPECT_EQ(makeUp->getHair()->getSpriteFileName(), "makeUp/hair/hairLeft/007.png");
  showPage(makeUp, 1);
  paintAcross(kShadowItem, kShadowTip, kShadowSpot);
  ASSERT_GT(paint().at(MAKE_UP_SHADOW, kShadowSpot), 40);

  driver_->answerNextQuestion(true);
  // The reset rebuilds the princess inside the same room, so makeUp stays in use afterwards.
  // Sprites and surfaces are fetched again through it and g_makeUpArray.
  cornerMenu(makeUp, RoomMenu::TAG_RESET);
  driver_->frames(3);
  EXPECT_EQ(paint().at(MAKE_UP_SHADOW, kShadowSpot), 0);
  EXPECT_EQ(g_flagEarring, 0);
  EXPECT_EQ(makeUp->getEarring(), nullptr);
  EXPECT_EQ(g_flagHair, 1) << "princess 1's own hair";
  EXPECT_EQ(g_flagEye, 1);
  EXPECT_EQ(makeUp->getHair()->getSpriteFileName(), "makeUp/hair/hairLeft/001.png");
  // Both the room and its scroll must keep page 1; on another page kShadowItem would not press the
  // shadow applier.
  EXPECT_EQ(makeUp->getCurrentPage(), 1);
  EXPECT_EQ(makeUp->getPageScroll()->getCurrentPage(), 1);
  EXPECT_EQ(g_makeUpArray.at(MAKE_UP_SHADOW)->getParent(), makeUp->getModelLayer());
  // The rebuilt strip paints as before.
  paintAcross(kShadowItem, kShadowTip, kShadowSpot);
  EXPECT_GT(paint().at(MAKE_UP_SHADOW, kShadowSpot), 40);
}

TEST_F(MakeUpPlayTest, APrincessIsBuiltFromTheLookGlobalsAndTheFirstVisitSlidesTheToolsIn) {
  g_flagModel = 3;
  g_flagTiara = 2;
  // Overrides what SetUp chose, and must come before open() to have an effect.
  MakeUp::s_isFirstRun = true;
  MakeUp* makeUp = open();
  ASSERT_NE(makeUp, nullptr);
  // Read after the three frames of open(), while the slide is still under way; 2.8 seconds later
  // it has ended at 0.
  EXPECT_LT(makeUp->getPageScroll()->getPositionX(), 0) << "the strip slides in from its far end";
  EXPECT_FALSE(makeUp->getSponge()->isVisible());
  driver_->seconds(2.8f);
  EXPECT_EQ(makeUp->getPageScroll()->getPositionX(), 0);
  EXPECT_TRUE(makeUp->getSponge()->isVisible());
  EXPECT_EQ(makeUp->getSponge()->getPosition(), makeUp->getSponge()->getSavedPosition());
  // The test sets neither hair nor lens, so 15 and 2 come from model 3.
  EXPECT_EQ(g_flagHair, 15);
  EXPECT_EQ(g_flagEye, 2);
  EXPECT_EQ(makeUp->getEyeLens()->getSpriteFileName(), "makeUp/eye/eye/002.png");
  ASSERT_NE(makeUp->getTiara(), nullptr);
  EXPECT_EQ(makeUp->getTiara()->getZOrder(), 40);
  ASSERT_NE(makeUp->getTiaraLight(), nullptr) << "tiara 2 has a light";
  // Necklace and earring were not chosen, and a look that is not worn has no sprite.
  EXPECT_EQ(makeUp->getNecklace(), nullptr);
  EXPECT_EQ(makeUp->getEarring(), nullptr);
}

// The tag is what lets the test recognise that this scene came up.
engine::Scene* wardrobeStandIn() {
  engine::Scene* scene = engine::Scene::create();
  if (scene) scene->setTag(SCENE_DRESS_UP);
  return scene;
}

// Left untagged, since the tests that use it need just another scene to replace the room.
engine::Scene* streetStandIn() { return engine::Scene::create(); }

// Puts a stand-in in a scene number's place for one test.
struct StandIn {
  int number;
  SceneFactory saved;
  StandIn(int n, SceneFactory factory) : number(n), saved(sceneFactory(n)) { registerSceneFactory(n, factory); }
  ~StandIn() { registerSceneFactory(number, saved); }
};

TEST_F(MakeUpPlayTest, NextLeadsToTheWardrobe) {
  const StandIn wardrobe(SCENE_DRESS_UP, &wardrobeStandIn);
  MakeUp* makeUp = open();
  ASSERT_NE(makeUp, nullptr);
  showPage(makeUp, 8);
  engine::Node* next = subNode(makeUp, 8, "next");
  ASSERT_NE(next, nullptr);
  driver_->tap(worldCentre(next));
  // The button is disabled by the tap itself, so a second tap during the change cannot start
  // another.
  EXPECT_FALSE(KQBase::convertToKQBase(next)->isEnabled());
  EXPECT_EQ(driver_->playedEffects().back(), "sound/button.mp3");
  driver_->seconds(1);
  engine::Scene* running = engine::Director::shared().getRunningScene();
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(running->getTag(), SCENE_DRESS_UP);
  EXPECT_FALSE(g_flagFirstEnter);
}


// Looks at direct children and returns the first that passes the test, or null.
engine::Node* childOfKind(engine::Node* parent, bool (*is)(engine::Node*)) {
  for (const auto& child : parent->getChildren()) {
    if (is(child.get())) return child.get();
  }
  return nullptr;
}
// A modal dialog can hold other content, so both the dialog and what it holds are checked.
bool isDailyBonus(engine::Node* node) {
  auto* dialog = dynamic_cast<TNModalDialog*>(node);
  return dialog && dynamic_cast<DailyBonus*>(dialog->getContent());
}

TEST_F(MakeUpPlayTest, TheMakeUpDutyStartsAfreshExplainsAndReportsOnTheFourteenthClick) {
  MakeUp* madeUp = open();
  ASSERT_NE(madeUp, nullptr);
  showPage(madeUp, 1);
  paintAcross(kShadowItem, kShadowTip, kShadowSpot);
  ASSERT_GT(paint().at(MAKE_UP_SHADOW, kShadowSpot), 40);
  // Together with the shadow this gives the fresh start something to remove.
  g_flagNecklace = 4;
  // To the street, which sends the player back for today's duty: the make-up.
  const StandIn street(SCENE_STREET, &streetStandIn);
  showSceneNumber(SCENE_STREET);
  driver_->seconds(1);
  // Runs before the duty is written, so nothing the day check stores can replace the values set
  // below.
  DailyBonus::checkDays();
  engine::UserDefaults::shared().setInt(DailyBonus::KEY_SALON_INT, DailyBonus::DUTY_MAKE_UP);
  engine::UserDefaults::shared().setInt(DailyBonus::KEY_SALON_BOOL, DailyBonus::STATE_OPEN);
  // The duty needs this flag as well as the two settings, and it has to be up before the room
  // opens.
  g_flagDutySalonBool = true;
  MakeUp* makeUp = open();
  ASSERT_NE(makeUp, nullptr);
  EXPECT_EQ(paint().at(MAKE_UP_SHADOW, kShadowSpot), 0) << "a fresh princess";
  EXPECT_EQ(g_flagNecklace, 0);
  DutyExplanation* explanation = makeUp->getDutyExplanation();
  ASSERT_NE(explanation, nullptr);
  auto* layout = dynamic_cast<KQLayerJson*>(explanation->getContent());
  ASSERT_NE(layout, nullptr);
  engine::Node* ok = layout->getSubNodeByKey("ok");
  ASSERT_NE(ok, nullptr);
  // A bounding box is given in the parent's coordinates, so the parent does the conversion to
  // world space.
  driver_->tap(ok->getParent()->convertToWorldSpace(ok->getBoundingBox().center()));
  driver_->seconds(0.8f);
  EXPECT_EQ(makeUp->getDutyExplanation(), nullptr) << "ok closed it";

  engine::Node* proxy = subNode(makeUp, 0, "toHair");
  // Starts at 1 to stop one tap short of DUTY_TAPS. The taps open and close the hair menu in turn,
  // and both kinds count.
  for (int tap = 1; tap < MakeUp::DUTY_TAPS; ++tap) driver_->tap(worldCentre(proxy));
  EXPECT_EQ(makeUp->getDutyCount(), MakeUp::DUTY_TAPS - 1);
  EXPECT_EQ(childOfKind(makeUp, &isDailyBonus), nullptr);
  EXPECT_TRUE(g_flagDutySalonBool);
  driver_->tap(worldCentre(proxy));
  EXPECT_NE(childOfKind(makeUp, &isDailyBonus), nullptr) << "the duty's result dialog";
  EXPECT_FALSE(g_flagDutySalonBool);
  EXPECT_EQ(DailyBonus::salonState(), DailyBonus::STATE_WON);
}


// A colour chosen by a tap paints where the finger then touches the face; a
// copy of the applier follows the finger and flies home.
TEST_F(MakeUpPlayTest, AChosenColourPaintsWhereTheFingerTouchesTheFace) {
  MakeUp* makeUp = open();
  ASSERT_NE(makeUp, nullptr);
  showPage(makeUp, 2);
  engine::Node* colour = subNode(makeUp, 2, "mascara2");
  auto* wand = dynamic_cast<KQSprite*>(subNode(makeUp, 2, "lash01"));
  ASSERT_TRUE(colour && wand);
  driver_->tap(worldCentre(colour));
  EXPECT_EQ(makeUp->getColours().lash, 2);
  // The colour tap repaints the applier in the strip: applier 001 in colour 2.
  EXPECT_EQ(wand->getSpriteFileName(), "makeUp/lash/lashApplier/001-2.png");
  showPage(makeUp, 5);
  engine::Node* lipstick = subNode(makeUp, 5, "01");
  ASSERT_NE(lipstick, nullptr);
  // A short tap selects the applier without picking it up, which brings up the layer that waits
  // for a touch on the face.
  driver_->tap(worldCentre(lipstick));
  driver_->seconds(0.5f);
  ASSERT_TRUE(makeUp->getDrawLayer()->isVisible());
  ASSERT_NE(makeUp->getSource(), nullptr);

  const Vec2 tip(-80, 87), spot(349, 407);
  // The finger goes down at (399, 320), which puts the tip at (319, 407), 30 points left of the
  // spot.
  driver_->touchDown(finger(tip, spot - Vec2(30, 0)));
  driver_->frames(1);
  EXPECT_FALSE(lipstick->isVisible()) << "the applier's copy has left the strip";
  driver_->touchMove(finger(tip, spot));
  driver_->frames(1);
  driver_->touchMove(finger(tip, spot + Vec2(30, 0)));
  driver_->frames(1);
  driver_->touchUp(finger(tip, spot + Vec2(30, 0)));
  driver_->frames(1);
  const Paint painted = paint();
  EXPECT_GT(painted.at(MAKE_UP_LIPSTICK, spot), 40);
  EXPECT_EQ(painted.at(MAKE_UP_LIPSTICK, spot + Vec2(0, 60)), 0);
  EXPECT_EQ(painted.at(MAKE_UP_MASCARA, spot), 0);
  // Drawing stops with the lift, yet the draw layer checked below stays up, so the colour remains
  // chosen for another stroke.
  EXPECT_FALSE(makeUp->getCanvas()->isTouchDrawEnabled());
  driver_->seconds(0.5f);
  EXPECT_TRUE(lipstick->isVisible()) << "home again";
  EXPECT_TRUE(makeUp->getDrawLayer()->isVisible()) << "ready for the next touch";
}

TEST_F(MakeUpPlayTest, TheSnapshotHidesTheToolsAndClosingItBringsThemBack) {
  MakeUp* makeUp = open();
  ASSERT_NE(makeUp, nullptr);
  // A side menu is opened first so that the camera has one to close.
  driver_->tap(worldCentre(subNode(makeUp, 0, "toHair")));
  ASSERT_NE(makeUp->getSideMenu(), nullptr);
  cornerMenu(makeUp, RoomMenu::TAG_CAMERA);
  EXPECT_FALSE(makeUp->getBottomLayer()->isVisible());
  EXPECT_FALSE(makeUp->getSponge()->isVisible());
  EXPECT_EQ(makeUp->getSideMenu(), nullptr);
  EXPECT_EQ(makeUp->getSelectedTag(), MakeUp::NO_SELECTION);
  EXPECT_EQ(makeUp->getSideMenuTag(), MakeUp::NO_SIDE_MENU);
  // The close button is tapped once the snapshot layer has had time to open.
  driver_->seconds(0.8f);
  KQSprite* close = makeUp->getRoomMenu()->getSnapshotLayer()->getCloseButton();
  ASSERT_NE(close, nullptr);
  driver_->tap(worldCentre(close));
  driver_->seconds(0.5f);
  EXPECT_TRUE(makeUp->getBottomLayer()->isVisible());
  EXPECT_TRUE(makeUp->getSponge()->isVisible());
}


// The finger's last move and its lift may come in one frame, and the room
// may go while a stroke is open: the paint is kept both times.
TEST_F(MakeUpPlayTest, NoStrokeLosesItsEndNorItsPaintWhenTheRoomGoes) {
  MakeUp* makeUp = open();
  ASSERT_NE(makeUp, nullptr);
  showPage(makeUp, 5);
  engine::Node* lipstick = subNode(makeUp, 5, "01");
  ASSERT_NE(lipstick, nullptr);
  driver_->tap(worldCentre(lipstick));
  driver_->seconds(0.5f);
  const Vec2 tip(-80, 87), left(339, 407), right(379, 407);
  driver_->touchDown(finger(tip, left));
  driver_->frames(1);
  driver_->touchMove(finger(tip, right));
  // No frame runs between the last move and the lift, so the stretch from 339 to 379 is still
  // undrawn when the finger goes up.
  driver_->touchUp(finger(tip, right));
  driver_->frames(1);
  EXPECT_GT(paint().at(MAKE_UP_LIPSTICK, right), 40) << "the segment of the lift's frame";

  driver_->seconds(0.5f);
  const Vec2 spot(400, 400);
  driver_->touchDown(finger(tip, spot));
  driver_->frames(1);
  // The finger stays down after this, leaving the stroke open while the room is replaced below.
  driver_->touchMove(finger(tip, spot + Vec2(5, 0)));
  driver_->frames(1);
  const StandIn street(SCENE_STREET, &streetStandIn);
  engine::Director::shared().replaceScene(createScene(SCENE_STREET), 0);
  driver_->frames(2);
  // The paint is read from the global surfaces; the makeUp pointer must not be used once its scene
  // has been replaced.
  EXPECT_GT(paint().at(MAKE_UP_LIPSTICK, spot), 40) << "the open stroke was kept";
  // The lift arrives with the room already gone, and ends the touch so that none is left open at
  // teardown.
  driver_->touchUp(finger(tip, spot));
}

}  // namespace
