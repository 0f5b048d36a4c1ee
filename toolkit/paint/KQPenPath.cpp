// KQPen: the paths. Every primitive is walked from the last stamp in steps of
// exactly the draw step, so a path made of many short segments (one per
// touch event, however fast the finger) keeps even spacing and leaves no gap.
#include <cmath>

#include "toolkit/KQUtils.h"
#include "toolkit/paint/KQPen.h"
#include "toolkit/paint/KQStrokeDirection.h"

namespace {

engine::Vec2 cubicPoint(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, float t) {
  const float u = 1 - t;
  const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// The tension of a corner from its angle: 0 up to 15 degrees (the curve
// passes straight through), rising to 4/9 just below 135, then 1/3.
float cornerTension(engine::Vec2 before, engine::Vec2 at, engine::Vec2 after) {
  const float angle = KQUtils::subDegree(strokeDirectionDegrees(at, before), strokeDirectionDegrees(at, after));
  if (angle <= 15) return 0;
  if (angle >= 135) return 1.0f / 3;
  return (angle - 15) / 90 * (1.0f / 3);
}

}  // namespace

void KQPen::walkTo(engine::Vec2 from, engine::Vec2 to) {
  engine::Vec2 start = lastStamp_;
  if (firstPoint_) start = lastStamp_ = from;
  const float step = static_cast<float>(drawStep_);
  const float d = start.distance(to);
  if (d < step) {
    if (firstPoint_) {
      if (!autoRotate_) visitSprite(to, lastStamp_, to);
      lastStamp_ = to;
      firstPoint_ = false;
    }
    return;
  }
  for (float offset = firstPoint_ && !autoRotate_ ? 0 : step; d >= offset; offset += step) {
    const engine::Vec2 p = start + (to - start) * (offset / d);
    if (rotateStartPending_) {
      visitSprite(start, start, p);
      rotateStartPending_ = false;
    }
    visitSprite(p, lastStamp_, p);
    lastStamp_ = p;
  }
  firstPoint_ = false;
}

void KQPen::drawLine(engine::Vec2 from, engine::Vec2 to) { walkTo(from, to); }

void KQPen::walkBezier(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3) {
  // One sample per 4 points of control-polygon length, whatever the draw step.
  const int segments = static_cast<int>(p0.distance(p1) + p1.distance(p2) + p2.distance(p3)) / 4;
  if (segments > 0) {
    const float dt = 1.0f / static_cast<float>(segments);
    float t = 0;
    for (int k = 0; k < segments; ++k, t += dt) walkTo(p0, cubicPoint(p0, p1, p2, p3, t));
  }
  walkTo(p0, p3);
}

void KQPen::drawBezier(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3) {
  walkBezier(p0, p1, p2, p3);
}

void KQPen::drawQuadraticBezier(engine::Vec2 p0, engine::Vec2 control, engine::Vec2 p2) {
  const engine::Vec2 c1 = p0 + (control - p0) * (2.0f / 3);
  const engine::Vec2 c2 = c1 + (p2 - p0) * (1.0f / 3);
  walkBezier(p0, c1, c2, p2);
}

void KQPen::drawSmoothLine(const std::vector<engine::Vec2>& points, float tension) {
  const size_t n = points.size();
  if (n == 0) return;
  if (n == 1) {
    drawLine(points[0], points[0]);
    return;
  }
  if (n == 2) {
    drawLine(points[0], points[1]);
    return;
  }
  const bool closed = points.front() == points.back();
  // Control points of point i towards its previous and its next neighbour.
  towardsPrev_.assign(n, engine::Vec2());
  towardsNext_.assign(n, engine::Vec2());
  // The points with two neighbours: open 1 .. n-2; closed 0 .. n-2, where P(n-2) stands before P0.
  for (size_t i = closed ? 0 : 1; i + 1 < n; ++i) {
    const engine::Vec2 p = points[i];
    const engine::Vec2 a = closed && i == 0 ? points[n - 2] : points[i - 1];
    const engine::Vec2 b = points[i + 1];
    const float t = tension != 0 ? tension : cornerTension(a, p, b);
    const float d1 = a.distance(p), d2 = b.distance(p);
    const float v = d1 + d2 > 0 ? d1 * t / (d1 + d2) : 0;
    towardsPrev_[i] = p + (a - b) * v;
    towardsNext_[i] = p - (a - b) * (t - v);
  }
  if (closed) {
    towardsPrev_[n - 1] = towardsPrev_[0];
    for (size_t k = 0; k + 1 < n; ++k) drawBezier(points[k], towardsNext_[k], towardsPrev_[k + 1], points[k + 1]);
    return;
  }
  drawQuadraticBezier(points[0], towardsPrev_[1], points[1]);
  for (size_t j = 1; j + 2 < n; ++j) drawBezier(points[j], towardsNext_[j], towardsPrev_[j + 1], points[j + 1]);
  drawQuadraticBezier(points[n - 2], towardsNext_[n - 2], points[n - 1]);
}
