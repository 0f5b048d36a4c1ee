/*
 * Steps a 64-bit linear congruential state and scrambles its value from before the step into 32
 * bits. Integer and real draws share that one stream, so a draw of either kind shifts the results
 * of those after it.
 */
#include "engine/math/Random.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

// The seed goes in between two steps, so the multiplier has already spread it when the first draw
// reads the state.
void Random::setSeed(uint64_t seed) {
  state_ = 0;
  nextBits();
  state_ += seed;
  nextBits();
}

uint32_t Random::nextBits() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<uint32_t>(old >> 59u);
  // The mask turns a left shift of 32, undefined for 32 bits, into 0 when rotation is 0.
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::randomInt(int min, int max) {
  if (min > max) std::swap(min, max);
  // Widened before subtracting, because max - min can overflow an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;  // 1 .. 2^32
  if (span > 0xffffffffULL) return static_cast<int>(static_cast<int64_t>(min) + nextBits());
  // Rejecting the top sliver of the 32-bit range keeps every result equally likely.
  const uint64_t limit = 0x100000000ULL - 0x100000000ULL % span;
  // With a span of 6 the limit is 4294967292, so the top four values are drawn again.
  uint64_t bits = nextBits();
  while (bits >= limit) bits = nextBits();
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(bits % span));
}

float Random::randomFloat(float min, float max) {
  const float value = static_cast<float>(min + (max - min) * unit());
  // Rounding to float can land on `max`; keep the upper bound open.
  return (max > min && value >= max) ? std::nextafter(max, min) : value;
}

Random& Random::shared() {
  static Random generator;
  return generator;
}

}  // namespace engine
