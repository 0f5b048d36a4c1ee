// Easing curves: e(t) maps the fraction of time elapsed (0 to 1) to the
// fraction of the movement done (it may leave [0, 1] to overshoot). Plain
// functions, shared by the ease actions and the layout-animation timelines.
// Pure and thread-safe.
#pragma once

namespace engine {

using EasingFunction = float (*)(float t);
// A curve with one parameter (a rate or a period).
using EasingFunctionWithParam = float (*)(float t, float param);

namespace easing {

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
// Overshoot 1.70158.
float backIn(float t);
float backOut(float t);
// Overshoot 1.70158 × 1.525.
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

// Exactly 0 at t = 0 and 1 at t = 1; `period` is the length of one swing
// (0.3 is the usual value for in and out, 0.45 for in-out).
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

// Power curves: t^rate, t^(1/rate), and the two halves joined at t = 0.5.
float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);

// p0(1−t)³ + 3p1·t(1−t)² + 3p2·t²(1−t) + p3·t³.
float cubicBezier(float t, float p0, float p1, float p2, float p3);

}  // namespace easing
}  // namespace engine
