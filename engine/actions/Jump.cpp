/*
 * Supplies the displacement for hopping moves, which RelativeMove turns into node positions.
 * JumpTo reuses JumpBy by working out offset_ when a run starts, so one curve serves both.
 */
#include "engine/actions/Jump.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& offset, float height, unsigned jumps) {
  return createWith<JumpBy>([&](JumpBy& a) { return a.init(duration, offset, height, jumps); });
}

bool JumpBy::init(float duration, const Vec2& offset, float height, unsigned jumps) {
  setDuration(duration);
  offset_ = offset;
  height_ = height;
  jumps_ = jumps;
  return true;
}

Vec2 JumpBy::offsetAt(float t) const {
  // Each hop is the parabola 4·h·f·(1 − f) over its fraction f.
  float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  // With 2 jumps, t = 0.25 gives hop 0.5 and the full height_ on top of the travel; at t = 1 hop
  // is 0, so the node lands on the offset. With 0 jumps the path is straight.
  return Vec2(offset_.x * t, offset_.y * t + 4 * height_ * hop * (1 - hop));
}

JumpBy* JumpBy::reverse() const { return create(duration(), -offset_, height_, jumps_); }
JumpBy* JumpBy::clone() const { return create(duration(), offset_, height_, jumps_); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned jumps) {
  return createWith<JumpTo>([&](JumpTo& a) {
    a.end_ = position;
    // The zero offset only holds the place until startWithTarget().
    return a.init(duration, Vec2(), height, jumps);
  });
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  // Needs the base call above, which records startPosition().
  offset_ = end_ - startPosition();
}

JumpTo* JumpTo::reverse() const {
  FiniteTimeAction::reverse();
  return nullptr;
}

JumpTo* JumpTo::clone() const { return create(duration(), end_, height_, jumps_); }

}  // namespace engine
