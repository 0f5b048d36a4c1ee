// Where the game's random draws start. Normally every reseed takes the wall
// clock; a host that wants a run to replay fixes a seed, and then the n-th
// reseed of the run starts from seed + n, so a replay of the same input draws
// the same numbers while two entries of one room still differ. Engine thread only.
#pragma once

#include <cstdint>

namespace engine {

// Fixes the run's seed and seeds the C generator with it.
void setRandomSeed(uint32_t seed);
// Back to the wall clock (tests).
void clearRandomSeed();
bool hasRandomSeed();
uint32_t randomSeed();
// Seeds the C generator for a fresh series of draws and returns the seed used.
uint32_t reseedRandom();

}  // namespace engine
