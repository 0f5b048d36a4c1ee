/*
 * Computes each curve directly from its arguments, with no stored state. The in-out curves treat
 * the two halves of the time separately, most often by doubling t and shifting the second half.
 * None of the functions clamps t, so callers keep it between 0 and 1.
 */
#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK_OVERSHOOT = 1.70158f;
constexpr float BACK_IN_OUT_OVERSHOOT = 1.70158f * 1.525f;

}  // namespace

float linear(float t) { return t; }

float sineIn(float t) { return 1 - std::cos(t * PI / 2); }
float sineOut(float t) { return std::sin(t * PI / 2); }
float sineInOut(float t) { return -0.5f * (std::cos(PI * t) - 1); }

float quadIn(float t) { return t * t; }
// Equals 1 − (1 − t)², so t = 0.5 gives 0.75.
float quadOut(float t) { return -t * (t - 2); }
float quadInOut(float t) {
  float u = 2 * t;
  if (u < 1) return 0.5f * u * u;
  float v = u - 1;
  return -0.5f * (v * (v - 2) - 1);
}

float cubicIn(float t) { return t * t * t; }
float cubicOut(float t) {
  float v = t - 1;
  return v * v * v + 1;
}
float cubicInOut(float t) {
  float u = 2 * t;
  if (u < 1) return 0.5f * u * u * u;
  // v runs from -1 to 0 in the second half: t = 0.75 gives v = -0.5 and a result of 0.9375.
  float v = u - 2;
  return 0.5f * (v * v * v + 2);
}

float quartIn(float t) { return t * t * t * t; }
float quartOut(float t) {
  float v = t - 1;
  // An even power loses the sign of v, so it is subtracted from 1, where the cubic and quintic
  // curves add theirs.
  return 1 - v * v * v * v;
}
float quartInOut(float t) {
  float u = 2 * t;
  if (u < 1) return 0.5f * u * u * u * u;
  float v = u - 2;
  return 1 - 0.5f * v * v * v * v;
}

float quintIn(float t) { return t * t * t * t * t; }
float quintOut(float t) {
  float v = t - 1;
  return v * v * v * v * v + 1;
}
float quintInOut(float t) {
  float u = 2 * t;
  if (u < 1) return 0.5f * u * u * u * u * u;
  float v = u - 2;
  return 0.5f * v * v * v * v * v + 1;
}

// At 0 the formula would give 2^-10 − 0.001, slightly below zero, so the start is pinned.
float expoIn(float t) { return t == 0 ? 0 : std::exp2(10 * (t - 1)) - 0.001f; }
// The formula only reaches about 0.999 at t = 1, so the end is pinned.
float expoOut(float t) { return t == 1 ? 1 : 1 - std::exp2(-10 * t); }
float expoInOut(float t) {
  float u = 2 * t;
  if (u < 1) return 0.5f * std::exp2(10 * (u - 1));
  return 0.5f * (2 - std::exp2(-10 * (u - 1)));
}

// Beyond t = 1 the root is taken of a negative number and the result is NaN.
float circIn(float t) { return 1 - std::sqrt(1 - t * t); }
float circOut(float t) {
  float v = t - 1;
  return std::sqrt(1 - v * v);
}
float circInOut(float t) {
  float u = 2 * t;
  if (u < 1) return -0.5f * (std::sqrt(1 - u * u) - 1);
  float v = u - 2;
  return 0.5f * (std::sqrt(1 - v * v) + 1);
}

float backIn(float t) {
  const float s = BACK_OVERSHOOT;
  // Negative until t reaches s / (s + 1), about 0.63, which is the pull back before the move.
  return t * t * ((s + 1) * t - s);
}
float backOut(float t) {
  const float s = BACK_OVERSHOOT;
  float v = t - 1;
  return v * v * ((s + 1) * v + s) + 1;
}
float backInOut(float t) {
  const float s = BACK_IN_OUT_OVERSHOOT;
  float u = 2 * t;
  if (u < 1) return 0.5f * u * u * ((s + 1) * u - s);
  float v = u - 2;
  return 0.5f * (v * v * ((s + 1) * v + s) + 2);
}

float bounceOut(float t) {
  // This is 2.75 squared, so the first arc reaches exactly 1 at t = 1 / 2.75. Each later arc is
  // centred on its own stretch and raised so that it also meets 1 at its edges: in the second,
  // 0.25 + 0.75.
  constexpr float k = 7.5625f;
  if (t < 1 / 2.75f) return k * t * t;
  if (t < 2 / 2.75f) {
    float v = t - 1.5f / 2.75f;
    return k * v * v + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    float v = t - 2.25f / 2.75f;
    return k * v * v + 0.9375f;
  }
  float v = t - 2.625f / 2.75f;
  return k * v * v + 0.984375f;
}
float bounceIn(float t) { return 1 - bounceOut(1 - t); }
float bounceInOut(float t) {
  // This is bounceIn(2t) at half height, written out.
  if (t < 0.5f) return 0.5f * (1 - bounceOut(1 - 2 * t));
  return 0.5f * bounceOut(2 * t - 1) + 0.5f;
}

float elasticIn(float t, float period) {
  if (t == 0 || t == 1) return t;
  float v = t - 1;
  // The quarter-period shift makes the sine -1 at v = 0, so the curve arrives at 1. period must
  // not be 0, as it is the divisor.
  return -std::exp2(10 * v) * std::sin((v - period / 4) * 2 * PI / period);
}
float elasticOut(float t, float period) {
  if (t == 0 || t == 1) return t;
  return std::exp2(-10 * t) * std::sin((t - period / 4) * 2 * PI / period) + 1;
}
float elasticInOut(float t, float period) {
  if (t == 0 || t == 1) return t;
  // v runs from -1 to 1, and both branches meet at 0.5 where v is 0.
  float v = 2 * t - 1;
  float wave = std::sin((v - period / 4) * 2 * PI / period);
  if (v < 0) return -0.5f * std::exp2(10 * v) * wave;
  return 0.5f * std::exp2(-10 * v) * wave + 1;
}

float rateIn(float t, float rate) { return std::pow(t, rate); }
// With rate 2, t = 0.25 gives 0.5. A rate of 0 would divide by zero.
float rateOut(float t, float rate) { return std::pow(t, 1 / rate); }
float rateInOut(float t, float rate) {
  float u = 2 * t;
  if (u < 1) return 0.5f * std::pow(u, rate);
  return 1 - 0.5f * std::pow(2 - u, rate);
}

float cubicBezier(float t, float p0, float p1, float p2, float p3) {
  float r = 1 - t;
  // t is the curve's own parameter, not an x to solve for. Values 0, 0, 1, 1 at t = 0.5 give 0.375
  // + 0.125 = 0.5.
  return p0 * r * r * r + 3 * p1 * t * r * r + 3 * p2 * t * t * r + p3 * t * t * t;
}

}  // namespace engine::easing
