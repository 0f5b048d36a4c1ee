// A finished duty reported as a room or mini-game reports it: the result
// dialog in the reporting scene, its prize, and where its close button leads.
#include <gtest/gtest.h>

#include "scenes/DutyFixture.h"
#include "scenes/street/DailyBonus.h"
#include "toolkit/KQSprite.h"
#include "ui/TNModalDialog.h"

namespace {

// Gives every test an empty running scene to report into, with freshly drawn duties and a silent
// sound record.
class DailyBonusDialogTest : public DutyFixture {
 protected:
  void SetUp() override {
    DutyFixture::SetUp();
    // A fixed seed, set before the duties are drawn, makes every later draw from `std::rand`
    // repeat from run to run.
    std::srand(11);
    DailyBonus::initDutyGameInt();
    room = engine::Scene::create();
    engine::Director::shared().replaceScene(room, 0);
    nextFrame();
    // Drops whatever was heard during the set-up, so the tests can compare the complete list of
    // effects.
    audio.clear();
  }
  // The result dialog the report added to the room, or null.
  DailyBonus* resultDialog() {
    for (const auto& child : room->getChildren()) {
      auto* modal = dynamic_cast<TNModalDialog*>(child.get());
      // Stops at the first modal dialog. If that one holds something other than a `DailyBonus`,
      // the cast gives null, just as when there is no dialog.
      if (modal) return dynamic_cast<DailyBonus*>(modal->getContent());
    }
    return nullptr;
  }
  // A missing prize and one that is not a sprite both give an empty string, since the cast of a
  // null pointer is null as well.
  std::string prizeFile(DailyBonus* dialog) {
    auto* prize = dynamic_cast<KQSprite*>(dialog->getPrize());
    return prize ? prize->getSpriteFileName() : std::string();
  }
  void closeResult(DailyBonus* dialog) {
    // The dialog gets half a second to appear before its close button is tapped.
    runFor(0.5f);
    tap(centreOf(dialog->getSubNodeByKey("buttonClose")));
  }

  engine::Scene* room = nullptr;
};

TEST_F(DailyBonusDialogTest, AWonGameShowsABoyfriendItemAndLeadsThroughTheLoadingSceneToTheStreet) {
  // Starts from a different target, so finding `SCENE_STREET` after closing proves that the dialog
  // changed it.
  g_middleNextScene = SCENE_SPA;
  ASSERT_TRUE(DailyBonus::showItIfNeed(room, 10000, true, 2));
  DailyBonus* dialog = resultDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getParent()->getZOrder(), 10000);
  EXPECT_EQ(dialog->getJsonFileName(), DailyBonus::WIN_LAYOUT);
  EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"sound/success.mp3"}));
  const std::string prize = prizeFile(dialog);
  // The item itself is drawn at random, so only its folder and the icon part of its path are
  // checked.
  EXPECT_TRUE(prize.starts_with("boyFriend/") && prize.find("Icon/") != std::string::npos) << prize;
  EXPECT_FLOAT_EQ(dialog->getPrize()->getScale(), 0.9f);
  // Centred on the prize frame, at its depth.
  engine::Node* frame = dialog->getSubNodeByKey("winPic");
  const engine::Rect box = frame->getBoundingBox();
  EXPECT_FLOAT_EQ(dialog->getPrize()->getPosition().x, box.origin.x + box.size.width / 2);
  EXPECT_FLOAT_EQ(dialog->getPrize()->getPosition().y, box.origin.y + box.size.height / 2);
  EXPECT_EQ(dialog->getPrize()->getZOrder(), frame->getZOrder());
  EXPECT_EQ(DailyBonus::gameState(2), DailyBonus::STATE_WON);
  // A prize for a game duty must leave the salon's background counter alone.
  EXPECT_EQ(store().getInt("winPicShow"), 0);

  closeResult(dialog);
  EXPECT_EQ(sceneReached(), SCENE_LOADING);
  EXPECT_EQ(g_middleNextScene, SCENE_STREET);
  // Reopening the store shows that the win was really saved and is not just held in memory.
  restartStore();
  EXPECT_EQ(DailyBonus::gameState(2), DailyBonus::STATE_WON);
}

TEST_F(DailyBonusDialogTest, ALostGameShowsTheLossWithoutAPrize) {
  ASSERT_TRUE(DailyBonus::showItIfNeed(room, 200, false, 3));
  DailyBonus* dialog = resultDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getJsonFileName(), DailyBonus::LOSE_LAYOUT);
  EXPECT_EQ(dialog->getPrize(), nullptr);
  EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"sound/fail.mp3"}));
  EXPECT_EQ(DailyBonus::gameState(3), DailyBonus::STATE_LOST);
  auto* modal = dynamic_cast<TNModalDialog*>(dialog->getParent());
  ASSERT_NE(modal, nullptr);
  // Checked before and after closing, as a lost game also leads to the loading scene and the
  // dialog must be gone by then.
  EXPECT_TRUE(modal->isShowing());
  closeResult(dialog);
  EXPECT_FALSE(modal->isShowing());
  EXPECT_EQ(sceneReached(), SCENE_LOADING);
}

TEST_F(DailyBonusDialogTest, SalonPrizesGoThroughBothBackgroundFoldersThenBoyfriendItems) {
  // One row per step of the counter. Counts 0 to 5 give pictures 001 to 006 of the first folder,
  // and 6 to 11 those of the second: 11 - 6 + 1 = 6, so 006.png. From 12 on it is a boyfriend
  // item, and the counter stops at 13.
  const struct {
    int shownBefore;
    std::string prize;  // empty: a boyfriend item icon
    int shownAfter;
    int sceneAfter;
    int stage;
  } cases[] = {
      {0, "show/changeroomBg/001.png", 1, SCENE_SHOW, 2},   {5, "show/changeroomBg/006.png", 6, SCENE_SHOW, 2},
      {6, "show/changeroomBg2/001.png", 7, SCENE_SHOW, 3},  {11, "show/changeroomBg2/006.png", 12, SCENE_SHOW, 3},
      {12, "", 13, SCENE_STREET, 0},                        {13, "", 13, SCENE_STREET, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shownBefore);
    store().setInt("salonInt", 7);
    // The row before left the duty won, so it is opened again here; otherwise the report would
    // show nothing.
    store().setInt("salonBool", DailyBonus::STATE_OPEN);
    store().setInt("winPicShow", c.shownBefore);
    g_flagShow = 0;
    g_flagWinPicShow = false;
    // Closing the last dialog led away from its room, so every row reports into a new one.
    room = engine::Scene::create();
    engine::Director::shared().replaceScene(room, 0);
    nextFrame();

    ASSERT_TRUE(DailyBonus::showItIfNeed(room, 200, true, 7));
    DailyBonus* dialog = resultDialog();
    ASSERT_NE(dialog, nullptr);
    const std::string prize = prizeFile(dialog);
    if (c.prize.empty()) {
      EXPECT_TRUE(prize.starts_with("boyFriend/")) << prize;
      EXPECT_FLOAT_EQ(dialog->getPrize()->getScale(), 0.9f);
    } else {
      EXPECT_EQ(prize, c.prize);
      EXPECT_FLOAT_EQ(dialog->getPrize()->getScale(), 0.5f);
    }
    restartStore();
    EXPECT_EQ(store().getInt("winPicShow"), c.shownAfter);
    EXPECT_EQ(DailyBonus::salonState(), DailyBonus::STATE_WON);

    closeResult(dialog);
    EXPECT_EQ(sceneReached(), c.sceneAfter);
    EXPECT_EQ(g_flagShow, c.stage);
    // The presentation is asked for only when the prize is a background, which is when the show
    // comes next.
    EXPECT_EQ(g_flagWinPicShow, c.sceneAfter == SCENE_SHOW);
  }
}

TEST_F(DailyBonusDialogTest, ASalonDutyAlreadyOverShowsNothingAndKeepsItsPrize) {
  store().setInt("salonInt", 5);
  store().setInt("winPicShow", 2);
  // The stored salon duty is 5. The first row reports it after it was won; the other two report
  // duties that are not today's, even though the state is open.
  const struct {
    int duty;
    int salonState;
  } cases[] = {{5, DailyBonus::STATE_WON}, {6, DailyBonus::STATE_OPEN}, {8, DailyBonus::STATE_OPEN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.duty);
    store().setInt("salonBool", c.salonState);
    // The report still answers true here, so its return value does not tell whether a dialog was
    // shown.
    EXPECT_TRUE(DailyBonus::showItIfNeed(room, 10000, true, c.duty));
    EXPECT_EQ(resultDialog(), nullptr);
    EXPECT_TRUE(audio.playedEffects().empty());
    EXPECT_EQ(store().getInt("winPicShow"), 2);
    EXPECT_EQ(DailyBonus::salonState(), c.salonState);
  }
}

TEST_F(DailyBonusDialogTest, AGameFinishedAfterMidnightShowsAndRecordsNothing) {
  setDay(1, 23);
  // Two hours in milliseconds: from 23 o'clock on day 1 to 1 o'clock on day 2.
  clock.advance(2 * 60 * 60 * 1000);
  EXPECT_FALSE(DailyBonus::showItIfNeed(room, 200, true, 1));
  EXPECT_EQ(resultDialog(), nullptr);
  EXPECT_EQ(DailyBonus::gameState(1), DailyBonus::STATE_OPEN);
  // The report stored the new date, so the street keeps yesterday's duties.
  const int salon = DailyBonus::salonDuty();
  // Serves as a marker: if the call below drew new duties, this state would not stay won.
  store().setInt("salonBool", DailyBonus::STATE_WON);
  DailyBonus::initDutyGameInt();
  EXPECT_EQ(DailyBonus::salonDuty(), salon);
  EXPECT_EQ(DailyBonus::salonState(), DailyBonus::STATE_WON);
  EXPECT_EQ(store().getInt("days"), 2);
}

TEST_F(DailyBonusDialogTest, ALayoutWithoutItsCloseButtonIsNotShownButTheResultIsRecorded) {
  // Leaves only the test's own folder to search, so the usual layouts are not found.
  engine::FileUtils::shared().setSearchPaths({folder_.string()});
  EXPECT_EQ(DailyBonus::create(0, true, 1), nullptr);
  // The result is recorded apart from building the dialog, so the duty is won although there is
  // nothing to show.
  EXPECT_TRUE(DailyBonus::showItIfNeed(room, 200, true, 1));
  EXPECT_EQ(resultDialog(), nullptr);
  EXPECT_EQ(DailyBonus::gameState(1), DailyBonus::STATE_WON);
}

}  // namespace
