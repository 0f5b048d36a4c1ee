// Whole numbers read from files as reals (property lists, font descriptions,
// layouts): converted only when finite and inside the range the caller can
// use, since casting anything else to an integer is undefined.
#pragma once

#include <cmath>
#include <optional>

namespace engine {

// `value` truncated towards zero when it lies in [lo, hi]; none otherwise.
template <class Int>
std::optional<Int> wholeInRange(double value, Int lo, Int hi) {
  if (!std::isfinite(value) || value < static_cast<double>(lo) || value > static_cast<double>(hi)) return std::nullopt;
  return static_cast<Int>(value);
}

}  // namespace engine
