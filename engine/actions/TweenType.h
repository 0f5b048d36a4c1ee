// The tween numbers of layout timelines, mapped to easing curves: -1 is the
// cubic Bézier of time, 1..27 the curves in the order sine, quad, cubic,
// quart, quint, expo, circ (each in, out, in-out), then elastic in (period
// 0.3), back out, back in-out, bounce in, out, in-out. Pure and thread-safe.
#pragma once

#include "engine/actions/Easing.h"

namespace engine {

constexpr int TWEEN_BEZIER = -1;
constexpr int TWEEN_LINEAR = 0;
constexpr int TWEEN_LAST = 27;
// Number of parameters a Bézier tween needs; elements 2..5 are p0..p3.
constexpr int TWEEN_BEZIER_PARAMS = 8;

// The curve of tween types 0..27; linear for any other number (the Bézier
// type included, as it needs parameters).
EasingFunction tweenFunction(int type);
// e(t) for a tween type. The Bézier type uses `params` when `count` is exactly
// TWEEN_BEZIER_PARAMS, and is linear otherwise.
float tweenValue(int type, float t, const float* params, int count);

}  // namespace engine
