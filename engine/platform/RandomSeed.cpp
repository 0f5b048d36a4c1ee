/*
 * Seeds the C library's generator from the clock or a fixed seed, with shared state counting the
 * reseeds made since that seed was set.
 */
#include "engine/platform/RandomSeed.h"

#include <cstdlib>
#include <ctime>

namespace engine {

namespace {
bool s_fixed = false;
uint32_t s_seed = 0;
uint32_t s_reseeds = 0;
}  // namespace

void setRandomSeed(uint32_t seed) {
  s_fixed = true;
  s_seed = seed;
  s_reseeds = 0;
  std::srand(seed);
}

void clearRandomSeed() {
  s_fixed = false;
  s_seed = 0;
  s_reseeds = 0;
}

bool hasRandomSeed() { return s_fixed; }

uint32_t randomSeed() { return s_seed; }

// After setRandomSeed(100), successive calls seed with 101, then 102.
uint32_t reseedRandom() {
  // Unsigned arithmetic: the sum wraps instead of overflowing.
  const uint32_t seed = s_fixed ? s_seed + ++s_reseeds : static_cast<uint32_t>(std::time(nullptr));
  std::srand(seed);
  return seed;
}

}  // namespace engine
