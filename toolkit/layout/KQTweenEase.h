// An eased action for layout timelines: the inner action's progress follows
// the tween curve of the frame's "tweenType" (engine/actions/TweenType.h),
// the Bézier type with its eight parameters. Owns the inner action. Engine
// thread only.
#pragma once

#include <array>

#include "engine/actions/Ease.h"
#include "engine/actions/TweenType.h"

class KQTweenEase final : public engine::ActionEase {
 public:
  // `params` may be null when `count` is 0.
  static KQTweenEase* create(engine::ActionInterval* action, int tweenType, const float* params, int count);
  KQTweenEase* clone() const override;

 protected:
  float ease(float t) const override;

 private:
  int type_ = engine::TWEEN_LINEAR;
  std::array<float, engine::TWEEN_BEZIER_PARAMS> params_{};
  int count_ = 0;
};
