// The run's random seed: a fixed seed makes every later series of draws
// replay, while each reseed of the run still starts a different series.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/platform/RandomSeed.h"

namespace {

std::vector<int> draws(int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(std::rand());
  return out;
}

// A run: the seed is fixed, then the game reseeds twice (two rooms built).
std::vector<std::vector<int>> run(uint32_t seed) {
  engine::setRandomSeed(seed);
  std::vector<std::vector<int>> series{draws(5)};
  engine::reseedRandom();
  series.push_back(draws(5));
  engine::reseedRandom();
  series.push_back(draws(5));
  return series;
}

class RandomSeedTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::clearRandomSeed(); }
};

TEST_F(RandomSeedTest, AFixedSeedReplaysEverySeriesAndEachReseedStartsAnother) {
  const auto first = run(1234);
  EXPECT_EQ(run(1234), first);
  EXPECT_NE(first[0], first[1]);
  EXPECT_NE(first[1], first[2]);
  EXPECT_NE(run(1235)[0], first[0]);
  EXPECT_TRUE(engine::hasRandomSeed());
  EXPECT_EQ(engine::randomSeed(), 1235u);
}

TEST_F(RandomSeedTest, TheLargestSeedWrapsInsteadOfOverflowing) {
  engine::setRandomSeed(4294967295u);
  EXPECT_EQ(engine::reseedRandom(), 0u);
  EXPECT_EQ(engine::reseedRandom(), 1u);
}

TEST_F(RandomSeedTest, WithoutAFixedSeedReseedsFollowTheClock) {
  engine::clearRandomSeed();
  EXPECT_FALSE(engine::hasRandomSeed());
  const uint32_t a = engine::reseedRandom();
  const uint32_t b = engine::reseedRandom();
  EXPECT_LE(b - a, 1u) << "both from the wall clock's seconds";
}

}  // namespace
