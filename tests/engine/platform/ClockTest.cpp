/*
 * Checks the fake clock's millisecond count and calendar date, which move together on advance but
 * apart when a date is set, and the swapping of the clock that the rest of the engine reads.
 */
#include <gtest/gtest.h>

#include "engine/platform/Clock.h"

namespace engine {
namespace {

TEST(ClockTest, FakeClockMovesMillisecondsAndDateTogether) {
  FakeClock fake({2026, 12, 31, 23, 59, 59});
  EXPECT_EQ(fake.milliseconds(), 0);
  fake.advance(999);
  EXPECT_EQ(fake.localDateTime(), (LocalDateTime{2026, 12, 31, 23, 59, 59}));
  fake.advance(1);  // over midnight and the year's end
  EXPECT_EQ(fake.milliseconds(), 1000);
  EXPECT_EQ(fake.localDateTime(), (LocalDateTime{2027, 1, 1, 0, 0, 0}));
  // A negative advance is ignored, so milliseconds cannot run backwards.
  fake.advance(-5000);
  EXPECT_EQ(fake.milliseconds(), 1000);

  fake.setLocalDateTime({2028, 2, 28, 12, 0, 0});
  EXPECT_EQ(fake.milliseconds(), 1000);  // a date jump leaves durations alone
  fake.advance(24LL * 3600 * 1000);
  EXPECT_EQ(fake.localDateTime(), (LocalDateTime{2028, 2, 29, 12, 0, 0}));  // leap day
  // An overlong day carries over: 32 January becomes 1 February.
  fake.setLocalDateTime({2026, 1, 32, 0, 0, 0});
  EXPECT_EQ(fake.localDateTime(), (LocalDateTime{2026, 2, 1, 0, 0, 0}));
}

TEST(ClockTest, InstalledClockReplacesTheSystemClockUntilRemoved) {
  FakeClock fake({2030, 6, 15, 8, 30, 0});
  fake.advance(12345);
  setClock(&fake);
  EXPECT_EQ(clock().milliseconds(), 12345);
  EXPECT_EQ(clock().localDateTime().year, 2030);
  // Puts the system clock back before the local fake is destroyed.
  setClock(nullptr);

  const int64_t first = clock().milliseconds();
  // Two readings may fall in the same millisecond, so equality is allowed.
  EXPECT_GE(clock().milliseconds(), first);
  const LocalDateTime now = clock().localDateTime();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.day, 1);
  EXPECT_LE(now.day, 31);
}

}  // namespace
}  // namespace engine
