// The game's random numbers: a small seedable generator (PCG32), so a seed
// gives the same sequence on every platform and tests can fix it.
// Engine thread only (the shared generator is not locked).
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  // A value in [0, 2^31 - 1], the range of the C library's rand().
  static constexpr uint32_t kMax = 0x7fffffff;

  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);

  uint32_t next() { return nextBits() >> 1; }
  // Uniform in [min, max], both included; the bounds may come in either order.
  int randomInt(int min, int max);
  // Uniform in [0, n); 0 when n <= 0.
  int below(int n) { return n <= 0 ? 0 : randomInt(0, n - 1); }
  // Uniform in [min, max).
  float randomFloat(float min, float max);
  // Uniform in [0, 1).
  double unit() { return nextBits() * (1.0 / 4294967296.0); }

  // The generator the game draws from.
  static Random& shared();

 private:
  uint32_t nextBits();

  uint64_t state_ = 0;
};

}  // namespace engine
