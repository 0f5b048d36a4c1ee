/*
 * Rectangle and transform calculations that work on edges and corners, then convert back to origin
 * and size.
 */
#include "engine/math/Geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::intersection(const Rect& o) const {
  const float x0 = std::max(minX(), o.minX()), y0 = std::max(minY(), o.minY());
  const float x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
  // Rectangles that only share an edge, such as x 0..10 and 10..20, give zero size here although
  // intersects() returns true.
  if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0, 0);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Rect::unionWith(const Rect& o) const {
  const float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
  const float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

AffineTransform AffineTransform::rotation(float degrees) {
  const float r = degreesToRadians(degrees);
  const float cs = std::cos(r), sn = std::sin(r);
  // Clockwise in y-up: (1, 0) turns towards (0, -1).
  return {cs, -sn, sn, cs, 0, 0};
}

// All four corners are needed, since rotation can make any of them the extreme.
Rect AffineTransform::apply(const Rect& r) const {
  const Vec2 p[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                     apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

AffineTransform AffineTransform::inverted() const {
  const float det = a * d - b * c;
  // A transform that flattens the plane, such as scaling by 0, has no inverse; callers get
  // identity.
  if (det == 0) return identity();
  const float id = 1.0f / det;
  // Scaling by 2 with tx 10 inverts to scaling by 0.5 with tx -5: 5 maps to 20 and back.
  return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

}  // namespace engine
