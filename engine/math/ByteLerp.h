// Interpolation of 0..255 channel values (opacity, colour), for the actions
// that animate them and for gradients: rounded to the nearest byte and kept
// within 0..255.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline uint8_t lerpByte(float from, float to, float t) {
  float value = from + (to - from) * t;
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

}  // namespace engine
