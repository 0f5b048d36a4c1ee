/*
 * Turns a node by writing its rotation from values fixed when the run starts. RotateTo counts back
 * from its end angle, RotateBy forward from its start.
 */
#include "engine/actions/Rotate.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
  return createWith<RotateTo>([&](RotateTo& a) { return a.init(duration, degrees); });
}

bool RotateTo::init(float duration, float degrees) {
  setDuration(duration);
  end_ = degrees;
  return true;
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // From 350 to 10 the difference of -340 becomes 20, so update() runs from -10 to 10 instead of
  // turning back almost a full circle.
  turn_ = std::remainder(end_ - target->getRotation(), 360.0f);
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(end_ - turn_ * (1 - t));
}

RotateTo* RotateTo::clone() const { return create(duration(), end_); }

RotateBy* RotateBy::create(float duration, float degrees) {
  return createWith<RotateBy>([&](RotateBy& a) { return a.init(duration, degrees); });
}

bool RotateBy::init(float duration, float degrees) {
  setDuration(duration);
  angle_ = degrees;
  return true;
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  // The angle is not normalised: 720 makes two full turns.
  if (target_) target_->setRotation(start_ + angle_ * t);
}

RotateBy* RotateBy::reverse() const { return create(duration(), -angle_); }
RotateBy* RotateBy::clone() const { return create(duration(), angle_); }

}  // namespace engine
