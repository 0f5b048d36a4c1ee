// A salon room's tap count towards its duty, as the spa, make-up table,
// wardrobe and show use it.
#include <gtest/gtest.h>

#include "scenes/DutyFixture.h"
#include "scenes/street/DailyBonus.h"
#include "scenes/street/SalonDuty.h"
#include "ui/TNModalDialog.h"

namespace {

// The setup draws the day's duties and makes an empty scene the running one; each test then
// overwrites "salonInt" to choose today's salon duty itself, so the random draw has no say in the
// result.
class SalonDutyTest : public DutyFixture {
 protected:
  void SetUp() override {
    DutyFixture::SetUp();
    DailyBonus::initDutyGameInt();
    room = engine::Scene::create();
    engine::Director::shared().replaceScene(room, 0);
    nextFrame();
  }
  // Counts the room's direct children that are modal dialogs with a DailyBonus as content. The
  // z-order check applies to any modal found, including one that is not counted.
  int resultDialogs() {
    int n = 0;
    for (const auto& child : room->getChildren()) {
      if (auto* modal = dynamic_cast<TNModalDialog*>(child.get())) {
        n += dynamic_cast<DailyBonus*>(modal->getContent()) != nullptr;
        EXPECT_EQ(modal->getZOrder(), SalonDuty::REPORT_Z_ORDER);
      }
    }
    return n;
  }
  engine::Scene* room = nullptr;
};

TEST_F(SalonDutyTest, TheTapReachingTheTargetReportsOnceAndEndsTheDuty) {
  store().setInt("salonInt", 5);
  g_flagDutySalonBool = true;
  SalonDuty duty(5, 20);
  ASSERT_TRUE(duty.isActive());
  // Taps 1 to 19 must return false; the 20th, made below, is the one that returns true.
  for (int tap = 1; tap < 20; ++tap) ASSERT_FALSE(duty.countTap(room)) << tap;
  EXPECT_EQ(resultDialogs(), 0);
  EXPECT_EQ(DailyBonus::salonState(), DailyBonus::STATE_OPEN);
  EXPECT_TRUE(duty.countTap(room));
  EXPECT_EQ(duty.taps(), 20);
  EXPECT_EQ(resultDialogs(), 1);
  EXPECT_EQ(DailyBonus::salonState(), DailyBonus::STATE_WON);
  EXPECT_FALSE(g_flagDutySalonBool);
  EXPECT_FALSE(duty.isActive());
  // Further taps count nothing and report nothing.
  for (int tap = 0; tap < 30; ++tap) EXPECT_FALSE(duty.countTap(room));
  EXPECT_EQ(duty.taps(), 20);
  EXPECT_EQ(resultDialogs(), 1);
}

// The first case is today's room entered without a duty; in the other three a duty was entered,
// but today's salon is not room 6.
TEST_F(SalonDutyTest, OnlyTodaysRoomEnteredForItsDutyCounts) {
  const struct {
    int salonInt;
    bool enteredForDuty;
    int room;
  } cases[] = {{6, false, 6}, {5, true, 6}, {7, true, 6}, {8, true, 6}};
  for (const auto& c : cases) {
    store().setInt("salonInt", c.salonInt);
    g_flagDutySalonBool = c.enteredForDuty;
    SalonDuty duty(c.room, 14);
    EXPECT_FALSE(duty.isActive());
    for (int tap = 0; tap < 20; ++tap) EXPECT_FALSE(duty.countTap(room));
    EXPECT_EQ(duty.taps(), 0);
    // An inactive duty leaves the flag as it found it, whether set or not.
    EXPECT_EQ(g_flagDutySalonBool, c.enteredForDuty);
  }
  EXPECT_EQ(resultDialogs(), 0);
}

TEST_F(SalonDutyTest, AReportMadeAtOnceEndsTheDuty) {
  store().setInt("salonInt", 6);
  g_flagDutySalonBool = true;
  SalonDuty makeUp(6, 14);
  // Reports a win with none of the 14 taps made, so the end of the duty does not depend on the
  // count.
  makeUp.report(room, SalonDuty::REPORT_Z_ORDER, true);
  EXPECT_FALSE(g_flagDutySalonBool);
  EXPECT_EQ(resultDialogs(), 1);
  EXPECT_EQ(DailyBonus::salonState(), DailyBonus::STATE_WON);
  EXPECT_EQ(store().getInt("winPicShow"), 1);
}

}  // namespace
