// Eased actions: wrap an interval action and hand it e(t) instead of t, for
// the curves of Easing.h. ActionEase is the base for custom curves; the named
// classes (EaseSineOut, EaseBackIn, EaseElasticOut, EaseBezier, ...) cover the
// usual ones. Reversing eases the reversed action with the mirrored curve.
// Owns the inner action. Engine thread only.
#pragma once

#include "engine/actions/Easing.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
 public:
  ActionInterval* innerAction() const { return inner_.get(); }
  void refreshDuration() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override { inner_->update(ease(t)); }
  ActionEase* clone() const override = 0;

 protected:
  bool initWithAction(ActionInterval* action);
  virtual float ease(float t) const = 0;

 private:
  RefPtr<ActionInterval> inner_;
};

// An ease by a plain curve; Mirror(t) = 1 − Curve(1 − t) is used for reverse().
template <EasingFunction Curve, EasingFunction Mirror>
class EaseWith final : public ActionEase {
 public:
  static EaseWith* create(ActionInterval* action) {
    return createWith<EaseWith>([&](EaseWith& e) { return e.initWithAction(action); });
  }
  EaseWith* clone() const override { return create(innerAction()->clone()); }
  ActionEase* reverse() const override {
    ActionInterval* back = innerAction()->reverse();
    return back ? EaseWith<Mirror, Curve>::create(back) : nullptr;
  }

 protected:
  float ease(float t) const override { return Curve(t); }
};

// An ease by a curve with one parameter (rate or period), whose default is
// given in thousandths (a whole number, which every compiler takes as a
// template argument).
template <EasingFunctionWithParam Curve, EasingFunctionWithParam Mirror, int DEFAULT_PARAM_THOUSANDTHS>
class EaseWithParam final : public ActionEase {
 public:
  static constexpr float DEFAULT_PARAM = static_cast<float>(DEFAULT_PARAM_THOUSANDTHS) / 1000.0f;

  static EaseWithParam* create(ActionInterval* action, float param = DEFAULT_PARAM) {
    return createWith<EaseWithParam>([&](EaseWithParam& e) {
      e.param_ = param;
      return e.initWithAction(action);
    });
  }
  EaseWithParam* clone() const override { return create(innerAction()->clone(), param_); }
  ActionEase* reverse() const override {
    ActionInterval* back = innerAction()->reverse();
    return back ? EaseWithParam<Mirror, Curve, DEFAULT_PARAM_THOUSANDTHS>::create(back, param_) : nullptr;
  }

 protected:
  float ease(float t) const override { return Curve(t, param_); }

 private:
  float param_ = DEFAULT_PARAM;
};

// e(t) = cubic Bézier of t with the four values p0..p3 (see easing::cubicBezier).
class EaseBezier final : public ActionEase {
 public:
  static EaseBezier* create(ActionInterval* action, float p0, float p1, float p2, float p3);
  EaseBezier* clone() const override;
  // The mirrored curve: values (1 − p3, 1 − p2, 1 − p1, 1 − p0).
  EaseBezier* reverse() const override;

 protected:
  float ease(float t) const override;

 private:
  float p_[4] = {0, 0, 1, 1};
};

using EaseSineIn = EaseWith<easing::sineIn, easing::sineOut>;
using EaseSineOut = EaseWith<easing::sineOut, easing::sineIn>;
using EaseSineInOut = EaseWith<easing::sineInOut, easing::sineInOut>;
using EaseQuadIn = EaseWith<easing::quadIn, easing::quadOut>;
using EaseQuadOut = EaseWith<easing::quadOut, easing::quadIn>;
using EaseQuadInOut = EaseWith<easing::quadInOut, easing::quadInOut>;
using EaseCubicIn = EaseWith<easing::cubicIn, easing::cubicOut>;
using EaseCubicOut = EaseWith<easing::cubicOut, easing::cubicIn>;
using EaseCubicInOut = EaseWith<easing::cubicInOut, easing::cubicInOut>;
using EaseQuartIn = EaseWith<easing::quartIn, easing::quartOut>;
using EaseQuartOut = EaseWith<easing::quartOut, easing::quartIn>;
using EaseQuartInOut = EaseWith<easing::quartInOut, easing::quartInOut>;
using EaseQuintIn = EaseWith<easing::quintIn, easing::quintOut>;
using EaseQuintOut = EaseWith<easing::quintOut, easing::quintIn>;
using EaseQuintInOut = EaseWith<easing::quintInOut, easing::quintInOut>;
using EaseExponentialIn = EaseWith<easing::expoIn, easing::expoOut>;
using EaseExponentialOut = EaseWith<easing::expoOut, easing::expoIn>;
using EaseExponentialInOut = EaseWith<easing::expoInOut, easing::expoInOut>;
using EaseCircIn = EaseWith<easing::circIn, easing::circOut>;
using EaseCircOut = EaseWith<easing::circOut, easing::circIn>;
using EaseCircInOut = EaseWith<easing::circInOut, easing::circInOut>;
using EaseBackIn = EaseWith<easing::backIn, easing::backOut>;
using EaseBackOut = EaseWith<easing::backOut, easing::backIn>;
using EaseBackInOut = EaseWith<easing::backInOut, easing::backInOut>;
using EaseBounceIn = EaseWith<easing::bounceIn, easing::bounceOut>;
using EaseBounceOut = EaseWith<easing::bounceOut, easing::bounceIn>;
using EaseBounceInOut = EaseWith<easing::bounceInOut, easing::bounceInOut>;

// Period of one swing: 0.3 by default for in and out, 0.45 for in-out.
using EaseElasticIn = EaseWithParam<easing::elasticIn, easing::elasticOut, 300>;
using EaseElasticOut = EaseWithParam<easing::elasticOut, easing::elasticIn, 300>;
using EaseElasticInOut = EaseWithParam<easing::elasticInOut, easing::elasticInOut, 450>;
// Power curves with a rate (2 by default).
using EaseIn = EaseWithParam<easing::rateIn, easing::rateOut, 2000>;
using EaseOut = EaseWithParam<easing::rateOut, easing::rateIn, 2000>;
using EaseInOut = EaseWithParam<easing::rateInOut, easing::rateInOut, 2000>;

}  // namespace engine
