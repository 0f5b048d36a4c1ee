// The slack every frame-time comparison allows: float sums of a fixed frame
// time fall a hair short of round durations (six ticks of 1/60 s against
// 0.1 s), so time within this much of a boundary counts as having reached it.
#pragma once

namespace engine {

inline constexpr float TIME_EPSILON = 1e-5f;

}  // namespace engine
