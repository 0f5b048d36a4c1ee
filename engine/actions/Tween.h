// Easing curves: e(t) maps the fraction of time elapsed (0 to 1) to the
// fraction of the movement done. Plain functions, shared by the ease actions
// and the layout-animation loader. Pure and thread-safe.
#pragma once

namespace engine {

using TweenFunction = float (*)(float t);

namespace tween {

float linear(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float quadIn(float t);
float quadOut(float t);
float quadInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
float quartIn(float t);
float quartOut(float t);
float quartInOut(float t);
float quintIn(float t);
float quintOut(float t);
float quintInOut(float t);
// Exponential in ends at 0.999, not 1: the curve is kept as designed.
float expoIn(float t);
float expoOut(float t);
float expoInOut(float t);
float circIn(float t);
float circOut(float t);
float circInOut(float t);
// Period 0.3.
float elasticIn(float t);
// Overshoot 1.70158.
float backIn(float t);
float backOut(float t);
// Overshoot 1.70158 × 1.525.
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
// p0(1−t)³ + 3p1·t(1−t)² + 3p2·t²(1−t) + p3·t³.
float cubicBezier(float t, float p0, float p1, float p2, float p3);

}  // namespace tween

// Layout-animation tween numbers: -1 is the cubic Bézier of time, 1..27 the
// curves in the order sine, quad, cubic, quart, quint, expo, circ (each in,
// out, in-out), then elastic in, back out, back in-out, bounce in, out, in-out.
constexpr int TWEEN_BEZIER = -1;
constexpr int TWEEN_LINEAR = 0;
constexpr int TWEEN_LAST = 27;
// Number of parameters a Bézier tween needs; elements 2..5 are p0..p3.
constexpr int TWEEN_BEZIER_PARAMS = 8;

// The curve of tween types 0..27; linear for any other number (the Bézier
// type included, as it needs parameters).
TweenFunction tweenFunction(int type);
// e(t) for a tween type. The Bézier type uses `params` when `count` is exactly
// TWEEN_BEZIER_PARAMS, and is linear otherwise.
float tweenValue(int type, float t, const float* params, int count);

}  // namespace engine
