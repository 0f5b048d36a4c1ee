/*
 * Looks up easing curves by tween number in a constant table and evaluates them; the Bézier number
 * is handled apart because it needs parameters.
 */
#include "engine/actions/TweenType.h"

namespace engine {
namespace {

constexpr float TWEEN_ELASTIC_PERIOD = 0.3f;

// Binds the period, so that the curve fits the table's one-argument function type.
float tweenElasticIn(float t) { return easing::elasticIn(t, TWEEN_ELASTIC_PERIOD); }

}  // namespace

EasingFunction tweenFunction(int type) {
  // The index is the tween number, so the order matters: 7, 8 and 9 give cubic in, out and in-out.
  static constexpr EasingFunction CURVES[TWEEN_LAST + 1] = {
      easing::linear,     easing::sineIn,     easing::sineOut,    easing::sineInOut,
      easing::quadIn,     easing::quadOut,    easing::quadInOut,  easing::cubicIn,
      easing::cubicOut,   easing::cubicInOut, easing::quartIn,    easing::quartOut,
      easing::quartInOut, easing::quintIn,    easing::quintOut,   easing::quintInOut,
      easing::expoIn,     easing::expoOut,    easing::expoInOut,  easing::circIn,
      easing::circOut,    easing::circInOut,  tweenElasticIn,     easing::backOut,
      easing::backInOut,  easing::bounceIn,   easing::bounceOut,  easing::bounceInOut,
  };
  if (type < 0 || type > TWEEN_LAST) return easing::linear;
  return CURVES[type];
}

float tweenValue(int type, float t, const float* params, int count) {
  if (type == TWEEN_BEZIER) {
    // The exact count guarantees that elements 2 to 5 can be read.
    if (!params || count != TWEEN_BEZIER_PARAMS) return t;
    return easing::cubicBezier(t, params[2], params[3], params[4], params[5]);
  }
  return tweenFunction(type)(t);
}

}  // namespace engine
