/*
 * Evaluates the curve per axis as an offset from the start, so its first value is 0. BezierTo
 * keeps the absolute points apart and rebuilds the relative path from them.
 */
#include "engine/actions/Bezier.h"

#include "engine/actions/Easing.h"

namespace engine {

BezierBy* BezierBy::create(float duration, const BezierPath& path) {
  return createWith<BezierBy>([&](BezierBy& a) { return a.init(duration, path); });
}

bool BezierBy::init(float duration, const BezierPath& path) {
  setDuration(duration);
  path_ = path;
  return true;
}

Vec2 BezierBy::offsetAt(float t) const {
  return Vec2(easing::cubicBezier(t, 0, path_.control1.x, path_.control2.x, path_.end.x),
              easing::cubicBezier(t, 0, path_.control1.y, path_.control2.y, path_.end.y));
}

BezierBy* BezierBy::reverse() const {
  const Vec2 back = -path_.end;
  // Seen from the old end, the control points swap: end (10, 0) and control1 (2, 5) give a new
  // control2 of (-8, 5).
  return create(duration(), {path_.control2 + back, path_.control1 + back, back});
}

BezierBy* BezierBy::clone() const { return create(duration(), path_); }

BezierTo* BezierTo::create(float duration, const BezierPath& path) {
  return createWith<BezierTo>([&](BezierTo& a) {
    a.absolute_ = path;
    return a.init(duration, path);
  });
}

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  const Vec2 start = startPosition();
  path_ = {absolute_.control1 - start, absolute_.control2 - start, absolute_.end - start};
}

BezierTo* BezierTo::reverse() const {
  // The result is null, so callers must check it.
  FiniteTimeAction::reverse();
  return nullptr;
}

// Copies absolute_ because path_ becomes relative once the action has started.
BezierTo* BezierTo::clone() const { return create(duration(), absolute_); }

}  // namespace engine
