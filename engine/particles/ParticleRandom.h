// The particle systems' own random generator (xorshift32): seedable, so a
// test can replay a system exactly, and independent of the C library's rand
// that game code seeds. A plain value; any thread.
#pragma once

#include <cstdint>

namespace engine {

class ParticleRandom {
 public:
  explicit ParticleRandom(uint32_t seed = 1) { setSeed(seed); }
  // Zero would stall the generator; it becomes a fixed non-zero state.
  void setSeed(uint32_t seed) { state_ = seed != 0 ? seed : 0x9E3779B9u; }

  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [-1, 1].
  float minusOneToOne() { return static_cast<float>(next() >> 8) * (2.0f / 16777215.0f) - 1.0f; }

 private:
  uint32_t state_ = 1;
};

}  // namespace engine
