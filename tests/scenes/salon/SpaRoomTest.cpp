// The spa as a room: the greeting from visit to visit, the voice lines of
// tool use, the corner menu and snapshot, "next" to the make-up room, and
// leaving in the middle of a shower.
#include "engine/files/UserDefaults.h"
#include "scenes/common/DutyExplanation.h"
#include "scenes/common/RoomMenu.h"
#include "scenes/street/DailyBonus.h"
#include "toolkit/layout/KQLayerJson.h"
#include "ui/TNModalDialog.h"
#include "scenes/salon/MakeUp.h"
#include "scenes/salon/SpaFixture.h"
#include "ui/TNPopupMenu.h"
#include "ui/TNSnapshotLayer.h"

namespace spatest {
namespace {

class SpaRoomTest : public SpaTest {
 protected:
  // A quick pick-up of the page-0 shower and its release, one tool use.
  void useShowerOnce() {
    const engine::Vec2 home = at(0, "shower");
    flickUp(home, 120);
    driver_->touchUp(home + engine::Vec2(0, 120));
    // The wait lets the shower fly home, so that the next use can press it in the strip again.
    driver_->seconds(0.4f);
  }
  // A bounding box is in the parent's coordinates, so the parent does the conversion; the node
  // must therefore have one.
  static engine::Vec2 centreOf(engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getBoundingBox().center());
  }
  static MakeUp* makeUpRoom() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<MakeUp*>(scene->getChildren()[0].get()) : nullptr;
  }
};

TEST_F(SpaRoomTest, TheGreetingAlternatesFromVisitToVisit) {
  // SetUp has already opened the spa once after resetting its process state, so the first greeting
  // is counted before the test begins. The turn has to outlive the room, since each
  // showSceneNumber opens it anew: first greeting, second, first again, which gives counts of 1, 1
  // and 2.
  EXPECT_EQ(played("spa_ohitsjusttime"), 1);
  EXPECT_EQ(played("spa_ifeelabit"), 0);
  EXPECT_EQ(driver_->sounds()->musicFile(), "sound/background3.mp3");
  showSceneNumber(SCENE_SPA);
  driver_->seconds(2);
  EXPECT_EQ(played("spa_ifeelabit"), 1);
  showSceneNumber(SCENE_SPA);
  driver_->seconds(2);
  EXPECT_EQ(played("spa_ohitsjusttime"), 2);
}

TEST_F(SpaRoomTest, TheFirstVisitThanksOnTheSecondUseThenEveryThirdUseSpeaks) {
  // The counter after each use. Use 1 gives 1; use 2 goes to the thank-you and leaves it at 1;
  // uses 3 and 4 give 2 and then 0, where it wraps round; from use 5 on the cycle is 1, 2, 0.
  const int expected[] = {1, 1, 2, 0, 1, 2, 0};
  for (size_t use = 0; use < std::size(expected); ++use) {
    useShowerOnce();
    EXPECT_EQ(spa()->getVoiceCounter(), expected[use]) << "use " << use + 1;
    EXPECT_EQ(played("spa_thanks"), use >= 1 ? 1 : 0) << "use " << use + 1;
  }
  // A later visit starts its count anew and says no second thank-you.
  showSceneNumber(SCENE_SPA);
  driver_->seconds(2);
  useShowerOnce();
  useShowerOnce();
  // Two uses give 2 here but gave 1 on the first visit, because neither of them goes to the
  // thank-you.
  EXPECT_EQ(spa()->getVoiceCounter(), 2);
  EXPECT_EQ(played("spa_thanks"), 1);
}

TEST_F(SpaRoomTest, TheSnapshotHidesTheToolStripUntilItCloses) {
  RoomMenu* menu = spa()->getRoomMenu();
  ASSERT_NE(menu, nullptr);
  driver_->tap(centreOf(menu->getPopupMenu()->getItemByTag(RoomMenu::TAG_MENU)));
  driver_->seconds(0.5f);
  ASSERT_TRUE(menu->getPopupMenu()->isOpened());
  // Touching a tool folds the menu.
  driver_->tap(at(0, "shower"));
  driver_->seconds(0.5f);
  EXPECT_FALSE(menu->getPopupMenu()->isOpened());

  // The tap on the shower folded the menu, so it has to be opened again before the camera can be
  // reached.
  driver_->tap(centreOf(menu->getPopupMenu()->getItemByTag(RoomMenu::TAG_MENU)));
  driver_->seconds(0.5f);
  driver_->tap(centreOf(menu->getPopupMenu()->getItemByTag(RoomMenu::TAG_CAMERA)));
  driver_->seconds(1.5f);
  EXPECT_EQ(driver_->sounds()->playCount("sound/camera.wav"), 1);
  EXPECT_FALSE(KQUtils::isVisibleInParent(spa()->getScrollLayer())) << "no strip on the photo";
  saveFrame("snapshot");
  driver_->tap(centreOf(menu->getSnapshotLayer()->getCloseButton()));
  driver_->seconds(0.5f);
  EXPECT_TRUE(KQUtils::isVisibleInParent(spa()->getScrollLayer()));
}

TEST_F(SpaRoomTest, NextLeadsToTheMakeUpRoom) {
  goToPage(8);
  driver_->tap(at(8, "next"));
  EXPECT_EQ(played("button"), 1);
  // Checked before any more time passes: once the make-up room is running, spa() returns null and
  // item() would dereference it.
  EXPECT_FALSE(item(8, "next")->isEnabled()) << "no second tap";
  driver_->seconds(1);
  EXPECT_NE(makeUpRoom(), nullptr);
}

TEST_F(SpaRoomTest, LeavingInTheMiddleOfAShowerStopsItsSoundAndTimers) {
  driver_->touchDown(at(0, "shower"));
  driver_->seconds(0.3f);
  // at() works from the saved position, so it still gives the shower's place in the strip although
  // the tool is already in the hand.
  glide(at(0, "shower"), {460, 470}, 5);
  ASSERT_EQ(item(0, "shower")->getUserTag(), Spa::TAG_PICKED_UP);
  g_flagDutySalonBool = true;
  showSceneNumber(SCENE_MAKE_UP);
  driver_->seconds(1);
  // The finger that held the shower lifts after its room has gone, so the release arrives while
  // another room is running.
  driver_->touchUp({460, 470});
  driver_->seconds(1);
  ASSERT_NE(makeUpRoom(), nullptr);
  EXPECT_FALSE(g_flagDutySalonBool);
  EXPECT_FALSE(g_flagFirstEnter);
  for (const auto& [id, effect] : driver_->sounds()->liveEffects()) {
    EXPECT_NE(effect.file, "sound/spa_shower.mp3") << "the shower's loop ended with the room";
  }
}

TEST_F(SpaRoomTest, TwoFingersOnTwoToolsAndABackgroundStayMidStrokeLeaveEveryToolHome) {
  goToPage(5);
  driver_->touchDown(at(5, "002"), 0);
  driver_->touchDown(at(5, "003"), 1);
  driver_->seconds(0.3f);
  glide({480, 300}, {450, 420}, 4);
  driver_->touchMove({500, 430}, 1);
  driver_->frames(1);
  // Both fingers are still down when the game goes to the background and lift after it returns, so
  // each tool must find its way home from a stroke that was interrupted.
  driver_->background();
  driver_->frames(30);
  driver_->foreground();
  driver_->frames(2);
  driver_->touchUp({450, 420}, 0);
  driver_->touchUp({500, 430}, 1);
  driver_->seconds(1);
  for (const char* key : {"001", "002", "003"}) {
    EXPECT_EQ(item(5, key)->getPosition(), item(5, key)->getSavedPosition()) << key;
  }
  // The room still takes a tool afterwards.
  driver_->touchDown(at(5, "002"));
  driver_->seconds(0.3f);
  EXPECT_EQ(item(5, "002")->getUserTag(), Spa::TAG_PICKED_UP);
  driver_->touchUp(at(5, "002"));
  driver_->seconds(0.5f);
}

TEST_F(SpaRoomTest, TheTwentiethCountedTouchOfTheSpaDutyShowsTheDailyBonusOnce) {
  // Back to the title first: leaving the spa ends a duty it was open for.
  showSceneNumber(SCENE_TITLE);
  driver_->seconds(1);
  engine::UserDefaults& store = engine::UserDefaults::shared();
  // The duty is stored before the spa opens, with today as the last day, so that the room finds it
  // open on entering.
  store.setString(DailyBonus::KEY_LAST_DAY, KQUtils::getSystemYMD());
  store.setInt(DailyBonus::KEY_SALON_INT, DailyBonus::DUTY_SPA);
  store.setInt(DailyBonus::KEY_SALON_BOOL, DailyBonus::STATE_OPEN);
  g_flagDutySalonBool = true;
  showSceneNumber(SCENE_SPA);
  driver_->seconds(2);
  ASSERT_TRUE(spa()->getDuty().isActive());
  auto dialogsOf = [&](auto isKind) {
    int n = 0;
    for (const auto& child : spa()->getChildren()) n += isKind(child.get());
    return n;
  };
  auto resultDialogs = [&] {
    return dialogsOf([](engine::Node* node) {
      // Other dialogs can be children of the room as well, so a modal counts only if its content
      // is a DailyBonus.
      auto* modal = dynamic_cast<TNModalDialog*>(node);
      return modal && dynamic_cast<DailyBonus*>(modal->getContent()) != nullptr;
    });
  };
  // Kept alive here: once closed, the dialog leaves the room.
  engine::RefPtr<DutyExplanation> explanation;
  for (const auto& child : spa()->getChildren()) {
    if (auto* found = dynamic_cast<DutyExplanation*>(child.get())) explanation = found;
  }
  ASSERT_TRUE(explanation) << "the duty is explained on entering";
  auto* layout = dynamic_cast<KQLayerJson*>(explanation->getContent());
  ASSERT_NE(layout, nullptr);
  driver_->tap(centreOf(layout->getSubNodeByKey("ok")));
  driver_->seconds(1);
  EXPECT_FALSE(explanation->isShowing());

  for (int touch = 1; touch < 20; ++touch) {
    driver_->tap(at(0, "shower"));
    driver_->frames(2);
  }
  // The loop runs from touch 1 to 19. The tap on the explanation's ok is not among the counted
  // ones, and taps two frames apart count although the shower is still hopping.
  EXPECT_EQ(spa()->getDuty().taps(), 19);
  EXPECT_EQ(resultDialogs(), 0);
  driver_->tap(at(0, "shower"));
  driver_->seconds(0.5f);
  EXPECT_EQ(resultDialogs(), 1);
  EXPECT_EQ(DailyBonus::salonState(), DailyBonus::STATE_WON);
  EXPECT_FALSE(g_flagDutySalonBool);
  driver_->tap(at(0, "shower"));
  driver_->seconds(0.5f);
  EXPECT_EQ(resultDialogs(), 1) << "reported once";
}

}  // namespace
}  // namespace spatest
