// The duty bookkeeping over several fake calendar days: day counting, the
// daily draw kept across restarts, the states, and writes that fail midway.
#include <gtest/gtest.h>

#include <set>

#include "scenes/DutyFixture.h"
#include "scenes/street/DailyBonus.h"

namespace {

class DailyBonusTest : public DutyFixture {};

TEST_F(DailyBonusTest, TheDayCountGrowsOncePerCalendarDate) {
  EXPECT_TRUE(DailyBonus::checkDays());
  EXPECT_EQ(store().getInt("days"), 1);
  EXPECT_EQ(store().getString("lastDay"), "20260101");
  // Later the same day, and just before midnight: still day 1.
  setDay(1, 23);
  EXPECT_FALSE(DailyBonus::checkDays());
  clock.advance(60 * 60 * 1000);  // past midnight
  EXPECT_TRUE(DailyBonus::checkDays());
  EXPECT_FALSE(DailyBonus::checkDays());
  EXPECT_EQ(store().getInt("days"), 2);
  EXPECT_EQ(store().getString("lastDay"), "20260102");
  // Skipped days count as one.
  setDay(9);
  EXPECT_TRUE(DailyBonus::checkDays());
  restartStore();
  EXPECT_EQ(store().getInt("days"), 3);
}

TEST_F(DailyBonusTest, TheLevelCyclesThroughThreeAndIsOneBeforeTheFirstDay) {
  const struct {
    int days;
    int level;
  } cases[] = {{-4, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {5, 2}, {6, 3}, {7, 1}, {301, 1}};
  for (const auto& c : cases) {
    store().setInt("days", c.days);
    EXPECT_EQ(DailyBonus::getDays(), c.level) << "days " << c.days;
  }
  store().setString("days", "garbage");
  EXPECT_EQ(DailyBonus::getDays(), 1);
}

TEST_F(DailyBonusTest, ANewDayDrawsNewDutiesAndTheSameDayKeepsThemAcrossARestart) {
  std::srand(7);
  std::set<int> salons, skipped;
  for (int day = 1; day <= 24; ++day) {
    setDay(day);
    DailyBonus::initDutyGameInt();
    const int salon = store().getInt("salonInt");
    const int gameInt = store().getInt("gameInt");
    ASSERT_GE(salon, 5);
    ASSERT_LE(salon, 7);
    ASSERT_GE(gameInt, 1);
    ASSERT_LE(gameInt, 4);
    salons.insert(salon);
    skipped.insert(gameInt);
    EXPECT_EQ(DailyBonus::salonState(), DailyBonus::STATE_OPEN);
    for (int game = 1; game <= 4; ++game) EXPECT_EQ(DailyBonus::gameState(game), DailyBonus::STATE_OPEN);
    EXPECT_EQ(store().getInt("bubbleCount"), 1);
    EXPECT_EQ(store().getInt("days"), day);

    // The day's play, then the app is closed and opened again the same day.
    DailyBonus::dayDuty(gameInt == 1 ? 2 : 1, DailyBonus::STATE_WON);
    DailyBonus::dayDuty(salon, DailyBonus::STATE_LOST);
    store().setInt("bubbleCount", 3);
    store().flush();
    restartStore();
    DailyBonus::initDutyGameInt();
    EXPECT_EQ(store().getInt("salonInt"), salon);
    EXPECT_EQ(store().getInt("gameInt"), gameInt);
    EXPECT_EQ(DailyBonus::gameState(gameInt == 1 ? 2 : 1), DailyBonus::STATE_WON);
    EXPECT_EQ(DailyBonus::salonState(), DailyBonus::STATE_LOST);
    EXPECT_EQ(store().getInt("bubbleCount"), 3);
    EXPECT_EQ(store().getInt("days"), day);
  }
  EXPECT_EQ(salons, (std::set<int>{5, 6, 7}));
  EXPECT_EQ(skipped, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(DailyBonusTest, DutyStatesAndWhichDutiesAreOver) {
  DailyBonus::initDutyGameInt();
  store().setInt("salonInt", 6);
  store().setInt("gameInt", 2);
  int games[3];
  DailyBonus::dutyGames(games);
  EXPECT_EQ(std::vector<int>(games, games + 3), (std::vector<int>{1, 3, 4}));

  for (int duty = 1; duty <= 8; ++duty) EXPECT_EQ(DailyBonus::isDutyOver(duty), duty == 5 || duty >= 7) << duty;
  EXPECT_FALSE(DailyBonus::isDutyOver(9));

  DailyBonus::dayDuty(3, DailyBonus::STATE_LOST);
  DailyBonus::dayDuty(6, DailyBonus::STATE_WON);
  // Salon duties other than today's change nothing.
  DailyBonus::dayDuty(7, DailyBonus::STATE_LOST);
  DailyBonus::dayDuty(8, DailyBonus::STATE_LOST);
  restartStore();
  EXPECT_EQ(DailyBonus::gameState(3), DailyBonus::STATE_LOST);
  EXPECT_EQ(DailyBonus::salonState(), DailyBonus::STATE_WON);
  EXPECT_TRUE(DailyBonus::isDutyOver(3));
  EXPECT_TRUE(DailyBonus::isDutyOver(6));
  EXPECT_FALSE(DailyBonus::isDutyOver(1));
  // A later report of the same game overwrites it.
  DailyBonus::dayDuty(3, DailyBonus::STATE_WON);
  EXPECT_EQ(DailyBonus::gameState(3), DailyBonus::STATE_WON);

  // A damaged "gameInt" still gives three distinct games.
  store().setInt("gameInt", 9);
  DailyBonus::dutyGames(games);
  EXPECT_EQ(std::vector<int>(games, games + 3), (std::vector<int>{1, 2, 3}));
}

TEST_F(DailyBonusTest, AnInterruptedWriteOfANewDayLeavesTheOldDayWhole) {
  std::srand(3);
  DailyBonus::initDutyGameInt();
  DailyBonus::dayDuty(DailyBonus::salonDuty(), DailyBonus::STATE_WON);
  const int salon = DailyBonus::salonDuty();
  const int gameInt = store().getInt("gameInt");

  // The next day's draw cannot reach the disk: the writable folder is gone.
  setDay(2);
  const std::filesystem::path moved = folder_.string() + "-moved";
  std::filesystem::rename(folder_, moved);
  DailyBonus::initDutyGameInt();
  std::filesystem::rename(moved, folder_);

  // The app dies; the next launch finds day 1 complete, not half of day 2.
  restartStore();
  EXPECT_EQ(store().getString("lastDay"), "20260101");
  EXPECT_EQ(store().getInt("days"), 1);
  EXPECT_EQ(DailyBonus::salonDuty(), salon);
  EXPECT_EQ(store().getInt("gameInt"), gameInt);
  EXPECT_EQ(DailyBonus::salonState(), DailyBonus::STATE_WON);
  // And the day check that follows draws day 2 properly.
  DailyBonus::initDutyGameInt();
  EXPECT_EQ(store().getInt("days"), 2);
  EXPECT_EQ(DailyBonus::salonState(), DailyBonus::STATE_OPEN);
  restartStore();
  EXPECT_EQ(store().getString("lastDay"), "20260102");
}

}  // namespace
