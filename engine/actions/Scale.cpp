/*
 * Interpolates the two scale axes linearly from the values read at the start of a run to an end.
 * ScaleBy is a ScaleTo whose end is worked out again from its factors in startWithTarget(), so the
 * same action can run again from another scale.
 */
#include "engine/actions/Scale.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createWith<ScaleTo>([&](ScaleTo& a) { return a.init(duration, scaleX, scaleY); });
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  setDuration(duration);
  endX_ = scaleX;
  endY_ = scaleY;
  return true;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (target_) target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleTo* ScaleTo::clone() const { return create(duration(), endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
  return createWith<ScaleBy>([&](ScaleBy& a) {
    a.factorX_ = factorX;
    a.factorY_ = factorY;
    // The ends set by this call are overwritten at each start.
    return a.init(duration, factorX, factorY);
  });
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Needs the start scale read by the base call: 2 with factor 3 ends at 6.
  endX_ = startX_ * factorX_;
  endY_ = startY_ * factorY_;
}

ScaleBy* ScaleBy::reverse() const {
  // A factor of 0 has no inverse, whereas 4 reverses to 0.25.
  if (factorX_ == 0 || factorY_ == 0) {
    ActionInterval::reverse();
    return nullptr;
  }
  return create(duration(), 1 / factorX_, 1 / factorY_);
}

ScaleBy* ScaleBy::clone() const { return create(duration(), factorX_, factorY_); }

}  // namespace engine
