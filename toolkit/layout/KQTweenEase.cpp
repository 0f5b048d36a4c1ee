#include "toolkit/layout/KQTweenEase.h"

#include <algorithm>

KQTweenEase* KQTweenEase::create(engine::ActionInterval* action, int tweenType, const float* params, int count) {
  return engine::createWith<KQTweenEase>([&](KQTweenEase& ease) {
    ease.type_ = tweenType;
    // Only a full parameter set is kept: any other count means no Bézier curve.
    ease.count_ = params && count == engine::TWEEN_BEZIER_PARAMS ? count : 0;
    if (ease.count_) std::copy(params, params + count, ease.params_.begin());
    return ease.initWithAction(action);
  });
}

KQTweenEase* KQTweenEase::clone() const {
  return create(innerAction()->clone(), type_, params_.data(), count_);
}

float KQTweenEase::ease(float t) const { return engine::tweenValue(type_, t, params_.data(), count_); }
