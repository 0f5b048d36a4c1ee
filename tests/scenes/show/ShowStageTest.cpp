// The three show stages played in the show scene: each builds from its
// layout with its tune and decorations and holds the princess; every stage
// changes into every other without losing her; the deck's dolphin and
// fireworks; the princess's and the boyfriend's timed lines.
#include <gtest/gtest.h>

#include <set>

#include "ShowPlay.h"
#include "engine/particles/ParticleSystem.h"
#include "scenes/show/ChangeRoom.h"
#include "scenes/show/Deck.h"
#include "scenes/show/Party.h"
#include "toolkit/layout/KQLayerJson.h"
#include "toolkit/skeleton/KQSkeletonAnimation.h"

namespace {

using showplay::ShowPlayTest;

// The nodes of `parent`'s subtree that are particle systems.
int particleSystemsIn(engine::Node* parent) {
  // The loop looks at direct children only, so a system nested deeper is not counted. That suits
  // the deck, where the bursts hang straight on the layout.
  int n = 0;
  for (const auto& child : parent->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(child.get()) != nullptr;
  return n;
}

// One row of the build test. `number` goes into `g_flagShow`, and `tune` is the full music path
// the sound player must report, so it has to match character for character.
struct StageCase {
  int number;
  const char* tune;
};

// Holds the shared test body, so each stage gets its own TEST_F. A fresh fixture then runs for
// every stage, and no music, timer or effect count carries over from one to the next.
class ShowStageBuildTest : public ShowPlayTest {
 protected:
  void buildsItsLayoutTuneAndDecorations(const StageCase& c);
};

// The stage builds from its layout with its tune and decorations, and the
// princess (with the boyfriend behind her) stands in it.
void ShowStageBuildTest::buildsItsLayoutTuneAndDecorations(const StageCase& c) {
  // Replaces the default of 1 from `SetUp()`. It has to be set before `openShow()`, because the
  // scene picks its first stage from this flag.
  g_flagShow = c.number;
  start();
  Show* show = openShow();
  ASSERT_NE(show, nullptr);
  ShowStage* stage = show->getStageNode();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->getZOrder(), Show::STAGE_Z_ORDER);
  EXPECT_EQ(driver_->sounds()->musicFile(), c.tune);
  KQLayerJson* layout = stage->getLayout();
  ASSERT_NE(layout, nullptr);
  ASSERT_GT(layout->getSubNodeCount(), 0) << "the layout was read";
  EXPECT_EQ(show->getPrincess()->getParent(), layout);
  EXPECT_EQ(show->getPrincess()->getZOrder(), ShowStage::PRINCESS_Z_ORDER);
  ASSERT_NE(show->getBoyFriendLayer(), nullptr);
  EXPECT_EQ(show->getBoyFriendLayer()->getParent(), layout);
  EXPECT_EQ(show->getBoyFriendLayer()->getZOrder(), ShowStage::PRINCESS_Z_ORDER - 1) << "he stands behind her";

  switch (c.number) {
    case ShowStage::CHANGE_ROOM: {
      ASSERT_NE(dynamic_cast<ChangeRoom*>(stage), nullptr);
      KQSprite* room = layout->getSubSpriteByKey("bg");
      ASSERT_NE(room, nullptr);
      int twinkles = 0;
      // The twinkles carry no key of their own, so they are picked out among the room picture's
      // children by their file name. Other children are skipped rather than failed.
      for (const auto& child : room->getChildren()) {
        auto* sprite = dynamic_cast<KQSprite*>(child.get());
        if (!sprite || sprite->getSpriteFileName() != ChangeRoom::FLICKER_FILE) continue;
        ++twinkles;
        EXPECT_EQ(sprite->getZOrder(), ChangeRoom::FLICKER_Z_ORDER);
        EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
      }
      EXPECT_EQ(twinkles, 7);
      // Read a quarter of a second into the fade, when the opacity must already be under 100. The
      // front child is taken without the file check above, so this line relies on a twinkle being
      // first in the list.
      driver_->seconds(0.75f);
      EXPECT_LT(room->getChildren().front()->getOpacity(), 100) << "the lights fade out after 0.5 s";
      break;
    }
    case ShowStage::PARTY: {
      ASSERT_NE(dynamic_cast<Party*>(stage), nullptr);
      KQSprite* glow = layout->getSubSpriteByKey(Party::FLICKER_KEY);
      ASSERT_NE(glow, nullptr);
      EXPECT_EQ(glow->numberOfRunningActions(), 1u);
      // The pulse is caught at one moment, half a second in. A change to its period or depth can
      // move the opacity back above 200 here and calls for another waiting time.
      driver_->seconds(0.5f);
      EXPECT_LT(glow->getOpacity(), 200) << "the chandelier pulses";
      break;
    }
    case ShowStage::DECK: {
      auto* deck = dynamic_cast<Deck*>(stage);
      ASSERT_NE(deck, nullptr);
      KQSkeletonAnimation* dolphin = deck->getDolphin();
      ASSERT_NE(dolphin, nullptr) << "the first leap comes as soon as the deck appears";
      EXPECT_EQ(dolphin->getParent(), layout);
      EXPECT_EQ(dolphin->getZOrder(), Deck::EFFECTS_Z_ORDER);
      EXPECT_EQ(dolphin->getPlayingAnimationName(0), Deck::DOLPHIN_ANIMATION);
      // Exactly one splash is expected: `openShow()` has run only two frames, so a second leap
      // this early would mean that a leap was started twice.
      EXPECT_EQ(timesPlayed("show_deck_diving"), 1);
      // The box is measured twice around half a second of animation. Window y grows upwards, so a
      // rise of more than 20 points shows that the skeleton is really moving and not just present.
      const engine::Rect before = dolphin->getSkeletonBoundingBox();
      driver_->seconds(0.5f);
      const engine::Rect during = dolphin->getSkeletonBoundingBox();
      EXPECT_GT(during.origin.y, before.origin.y + 20) << "she leaps out of the sea";
      break;
    }
  }
}

// The tune number is the stage number plus 3: stage 1 plays background4, stage 2 background5 and
// stage 3 background6.
TEST_F(ShowStageBuildTest, TheChangingRoom) { buildsItsLayoutTuneAndDecorations({1, "sound/background4.mp3"}); }
TEST_F(ShowStageBuildTest, TheParty) { buildsItsLayoutTuneAndDecorations({2, "sound/background5.mp3"}); }
TEST_F(ShowStageBuildTest, TheDeck) { buildsItsLayoutTuneAndDecorations({3, "sound/background6.mp3"}); }

TEST_F(ShowPlayTest, EveryStageChangesIntoEveryOtherAndThePrincessKeepsBlinking) {
  start(showplay::SMALL_FRAME);
  Show* show = openShow();
  ASSERT_NE(show, nullptr);
  KQLayer* princess = show->getPrincess();
  ASSERT_NE(princess, nullptr);
  KQSprite* eyes = show->getFigure().closedEye();
  ASSERT_NE(eyes, nullptr);
  const engine::Vec2 place = princess->getPosition();
  // All six ordered pairs of the three stages, chained so that each change starts where the last
  // one ended. The first starts from stage 1, which `SetUp()` chose, so rows can't be reordered
  // freely without failing the check on `getStage()`.
  const int changes[][2] = {{1, 2}, {2, 3}, {3, 1}, {1, 3}, {3, 2}, {2, 1}};
  for (const auto& change : changes) {
    SCOPED_TRACE(std::to_string(change[0]) + " -> " + std::to_string(change[1]));
    ASSERT_EQ(show->getStage(), change[0]);
    // A weak reference, so the test itself does not keep the old stage alive. It reads null once
    // the stage has been destroyed, which a plain pointer could not tell.
    const engine::WeakRef<ShowStage> old = show->getStageNode();
    show->changeStage(change[1]);
    EXPECT_EQ(g_flagShow, change[1]);
    driver_->frames(2);
    EXPECT_EQ(old.get(), nullptr) << "the old stage is gone";
    ShowStage* stage = show->getStageNode();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(princess->getParent(), stage->getLayout());
    EXPECT_EQ(princess->getPosition(), place);
    EXPECT_EQ(show->getBoyFriendLayer()->getParent(), stage->getLayout());
    // Uses the same offset of 3 as the build test, for example a change to stage 2 must give
    // "sound/background5.mp3".
    EXPECT_EQ(driver_->sounds()->musicFile(), "sound/background" + std::to_string(change[1] + 3) + ".mp3");
    EXPECT_EQ(eyes->numberOfRunningActions(), 1u) << "her blink survives the change";
  }
  bool closed = false;
  // Steps one frame at a time and stops at the first one that shows the closed eye. A longer step
  // could jump over a whole blink. The limit of 200 frames keeps a missing blink from hanging the
  // test.
  for (int frame = 0; frame < 200 && !closed; ++frame) {
    driver_->frames(1);
    closed = eyes->isVisible();
  }
  EXPECT_TRUE(closed) << "she still blinks on the last stage";
}

TEST_F(ShowPlayTest, ThePrincessSpeaksOnAFixedTimerAlternatingHerTwoLinesAcrossStages) {
  start(showplay::SMALL_FRAME);
  Show* show = openShow();
  ASSERT_NE(show, nullptr);
  driver_->seconds(1.1f);
  EXPECT_EQ(timesPlayed("show_please_thake_a_picture_for_me"), 1) << "the first fixed line comes after 1 s";
  EXPECT_EQ(timesPlayed("show_i'm_the_princess"), 0);
  // The new stage counts its first second afresh, so another 1.1 s is enough. That the other line
  // plays now shows the alternation is kept outside the stage that was just dropped.
  show->changeStage(ShowStage::PARTY);
  driver_->seconds(1.1f);
  EXPECT_EQ(timesPlayed("show_i'm_the_princess"), 1) << "the alternation carries on on the next stage";
  // The total is taken as a baseline because the random line can be any of several files. Only the
  // growth by exactly one is fixed.
  const size_t before = driver_->playedEffects().size();
  driver_->seconds(6);
  ASSERT_EQ(driver_->playedEffects().size(), before + 1) << "6 s later one random line";
  // `rfind` with position 0 can match only at the start, so a result of 0 means that the path
  // begins with "sound/s".
  EXPECT_EQ(driver_->playedEffects().back().rfind("sound/s", 0), 0u) << driver_->playedEffects().back();
}

TEST_F(ShowPlayTest, TheBoyfriendSpeaksFiveSecondsAfterAStageAppearsUnlessItIsGoneBefore) {
  g_boyIsHere = 1;
  start(showplay::SMALL_FRAME);
  Show* show = openShow();
  ASSERT_NE(show, nullptr);
  // The times are chosen to overlap. After 3 s and then 2.5 s, the changing room's line would have
  // been due at 5 s, but the deck is only 2.5 s old. A timer that outlived its stage would be
  // heard here.
  driver_->seconds(3);
  show->changeStage(ShowStage::DECK);
  driver_->seconds(2.5f);
  EXPECT_EQ(boyfriendLinesPlayed(), 0) << "the changing room went before its 5 s";
  // The deck is now 5.5 s old, just past its own 5 s.
  driver_->seconds(3);
  EXPECT_EQ(boyfriendLinesPlayed(), 1) << "the deck's own line, 5 s after it appeared";

  // Cleared before the change, so the party stage runs its full 5 s with him away. The count must
  // stay at the 1 from the deck.
  g_boyIsHere = 0;
  show->changeStage(ShowStage::PARTY);
  driver_->seconds(6);
  EXPECT_EQ(boyfriendLinesPlayed(), 1) << "no line while he is away";
}

TEST_F(ShowPlayTest, OnTheDeckTheDolphinKeepsLeapingAndFireworksKeepBursting) {
  g_flagShow = ShowStage::DECK;
  start(showplay::SMALL_FRAME);
  Show* show = openShow();
  ASSERT_NE(show, nullptr);
  auto* deck = dynamic_cast<Deck*>(show->getStageNode());
  ASSERT_NE(deck, nullptr);
  // `mostBursts` is the highest number alive at once, while `bursts` gathers the distinct nodes
  // seen over the whole run. The first shows that bursts go away, the second that they are reused.
  int mostBursts = 0;
  std::set<const engine::Node*> bursts;
  // Long enough for each chain's timers to run again.
  for (int second = 0; second < 27; ++second) {
    driver_->seconds(1);
    mostBursts = std::max(mostBursts, particleSystemsIn(deck->getLayout()));
    for (const auto& child : deck->getLayout()->getChildren()) {
      if (dynamic_cast<engine::ParticleSystem*>(child.get())) bursts.insert(child.get());
    }
  }
  // The slowest possible pace gives the lower bound: 27 s at 3 s a burst makes 9.
  EXPECT_GE(timesPlayed("show_deck_fireworks"), 9) << "a burst every 0.3 to 3 s";
  EXPECT_GE(mostBursts, 1);
  // At the fastest pace of 0.3 s, a burst that lives 1 s overlaps with at most three later ones,
  // which makes four.
  EXPECT_LE(mostBursts, 4) << "each burst goes after 1 s";
  EXPECT_EQ(bursts.size(), Deck::FIREWORKS_POOL) << "the same four bursts again and again";
  EXPECT_GE(timesPlayed("show_deck_diving"), 2) << "two chains of leaps, each every 10 to 13 s";
  // The first leap, then two more of each chain by 26 s, the next ones not before 30 s.
  EXPECT_EQ(timesPlayed("show_deck_diving"), 5);
}

TEST_F(ShowPlayTest, TheChangingRoomLightsTheTiaraOnThePrincess) {
  // Set before the scene opens, since the light is made when the changing room is built. Tiara 3
  // gives the file name 003.png.
  g_flagTiara = 3;
  start();
  Show* show = openShow();
  ASSERT_NE(show, nullptr);
  auto* room = dynamic_cast<ChangeRoom*>(show->getStageNode());
  ASSERT_NE(room, nullptr);
  KQSprite* light = room->getTiaraLight();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->getParent(), show->getPrincess()) << "in her layer, not in the body";
  EXPECT_EQ(light->getZOrder(), ChangeRoom::TIARA_LIGHT_Z_ORDER);
  EXPECT_EQ(light->getSpriteFileName(), "makeUp/tiara/tiaraAni/003.png");

  g_flagTiara = 0;
  // The detour through the party forces a new changing room to be built, which then reads the
  // cleared tiara flag.
  show->changeStage(ShowStage::PARTY);
  show->changeStage(ShowStage::CHANGE_ROOM);
  auto* bare = dynamic_cast<ChangeRoom*>(show->getStageNode());
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->getTiaraLight(), nullptr) << "no tiara, no light";
}

TEST_F(ShowPlayTest, LeavingTheShowCancelsEveryStageTimer) {
  g_flagShow = ShowStage::DECK;
  g_boyIsHere = 1;
  start(showplay::SMALL_FRAME);
  Show* show = openShow();
  ASSERT_NE(show, nullptr);
  driver_->seconds(0.5f);
  // The AR camera's answer is still on its way when the player leaves.
  show->showARCamera();
  // No frame runs between the camera request and this change of scene, so the answer can arrive
  // only after the show has been left.
  engine::Director::shared().replaceScene(roomplay::markerScene<SCENE_STREET>(), 0);
  driver_->frames(2);
  EXPECT_EQ(g_modelToShow, nullptr);
  EXPECT_EQ(markerShown(), SCENE_STREET) << "the late photo takes no snapshot of a show that is gone";
  EXPECT_FALSE(g_flagFirstEnter);
  // The baseline is taken after the show has gone. The 15 s that follow are longer than each stage
  // timer: 13 s for a leap, 6 s for her line, 5 s for his and 3 s for a burst.
  const size_t before = driver_->playedEffects().size();
  driver_->seconds(15);
  EXPECT_EQ(driver_->playedEffects().size(), before) << "no line, leap or burst after the show has gone";
}

}  // namespace
