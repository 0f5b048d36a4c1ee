// KQUtils: angle arithmetic and visibility through ancestors.
#include <cmath>

#include "engine/scene/Node.h"
#include "toolkit/KQUtils.h"

float KQUtils::radianToDegree(float r) { return r * 57.295776f; }
float KQUtils::degreeToRadian(float d) { return d * 0.017453292f; }

float KQUtils::twoPointRadian(engine::Vec2 p, engine::Vec2 q) {
  if (p.y == q.y) return 0;
  if (p.x == q.x) return engine::kPi / 2;
  return std::atan((p.y - q.y) / (p.x - q.x));
}

float KQUtils::twoPointRadianNormal(engine::Vec2 p, engine::Vec2 q) {
  // The direction from q to p in [0, 2π); two equal points give π.
  if (p == q) return engine::kPi;
  float angle = std::atan2(p.y - q.y, p.x - q.x);
  if (angle < 0) angle += 2 * engine::kPi;
  return angle;
}

float KQUtils::subDegree(float a, float b) {
  float d = a - b;
  if (d < -180) return d + 360;
  if (d < 0) return -d;
  if (d > 180) return 360 - d;
  return d;
}

bool KQUtils::isVisibleInParent(engine::Node* node) {
  for (engine::Node* n = node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return node != nullptr;
}
