/*
 * Checks that Random repeats its sequence for a given seed and that its integer and float helpers
 * respect their bounds. The generators here have fixed seeds, so even the statistical test gives
 * the same result on each run and cannot fail by chance.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "engine/math/Random.h"

namespace engine {
namespace {

// Takes the generator by reference, so the caller's sequence moves on by n values.
std::vector<uint32_t> draw(Random& random, int n) {
  std::vector<uint32_t> values;
  for (int i = 0; i < n; ++i) values.push_back(random.next());
  return values;
}

TEST(RandomTest, SameSeedSameSequenceAndReseedingRestarts) {
  Random a(1234);
  Random b(1234);
  Random c(1235);
  const auto first = draw(a, 16);
  EXPECT_EQ(first, draw(b, 16));
  EXPECT_NE(first, draw(c, 16));
  a.setSeed(1234);
  EXPECT_EQ(first, draw(a, 16));
  for (uint32_t value : first) EXPECT_LE(value, Random::kMax);
}

TEST(RandomTest, IntegerRangesAreInclusiveAndEven) {
  Random random(7);
  std::array<int, 10> counts{};
  for (int i = 0; i < 20000; ++i) {
    const int value = random.randomInt(0, 9);
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 9);
    ++counts[static_cast<size_t>(value)];
  }
  for (int count : counts) {
    // 20000 draws over ten values average 2000 each with a standard deviation near 42, so a margin
    // of 300 leaves room for noise but catches a skewed mapping.
    EXPECT_GT(count, 1700);
    EXPECT_LT(count, 2300);
  }
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 200; ++i) {
    const int value = random.randomInt(5, 3);  // bounds in either order
    ASSERT_GE(value, 3);
    ASSERT_LE(value, 5);
    sawLow |= value == 3;
    sawHigh |= value == 5;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // A range of one value has a single answer, and counts of zero or less give 0 instead of
  // dividing by them.
  EXPECT_EQ(random.randomInt(4, 4), 4);
  EXPECT_EQ(random.below(0), 0);
  EXPECT_EQ(random.below(-3), 0);
  EXPECT_EQ(random.below(1), 0);
  for (int i = 0; i < 100; ++i) {
    // This range holds 2^32 values, one more than a 32-bit unsigned count can express.
    const int wide = random.randomInt(INT_MIN, INT_MAX);  // the whole range, no overflow
    (void)wide;
    const int negative = random.randomInt(-10, -1);
    ASSERT_GE(negative, -10);
    ASSERT_LE(negative, -1);
  }
}

TEST(RandomTest, FloatsStayInsideTheHalfOpenRange) {
  Random random(99);
  for (int i = 0; i < 10000; ++i) {
    // Float spacing at 0.5 is about 6e-8, so just two values fit below the upper bound. Scaling a
    // unit value into so narrow a range easily rounds up to the excluded end.
    const float value = random.randomFloat(0.5f, 0.5000001f);
    ASSERT_GE(value, 0.5f);
    ASSERT_LT(value, 0.5000001f);
    const double unit = random.unit();
    ASSERT_GE(unit, 0.0);
    ASSERT_LT(unit, 1.0);
  }
  EXPECT_EQ(random.randomFloat(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace engine
