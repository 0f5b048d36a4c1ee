/*
 * Approximates a linear gradient with BANDS solid rectangles, each in the colour that colorAt()
 * gives for its middle. colorAt() measures a point along direction_, which setVector() keeps at
 * unit length.
 */
#include "engine/scene/GradientLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/ByteLerp.h"
#include "engine/render/Renderer.h"

namespace engine {

GradientLayer* GradientLayer::create(Color4B start, Color4B end, Vec2 direction) {
  return createWith<GradientLayer>([&](GradientLayer& layer) {
    // init() has to run as well: it gives the layer its window size, which initWithColors() does
    // not set.
    return layer.init() && layer.initWithColors(start, end, direction);
  });
}

bool GradientLayer::initWithColors(Color4B start, Color4B end, Vec2 direction) {
  start_ = start;
  end_ = end;
  setVector(direction);
  return true;
}

void GradientLayer::setVector(Vec2 direction) {
  if (direction.lengthSquared() > 0) direction_ = direction.normalized();
}

Color4B GradientLayer::colorAt(Vec2 point) const {
  const Size& size = getContentSize();
  // Half the extent of the content measured along the direction.
  const float half = 0.5f * (std::fabs(direction_.x) * size.width + std::fabs(direction_.y) * size.height);
  const Vec2 centre(size.width * 0.5f, size.height * 0.5f);
  // For a 100 x 200 layer and direction (0, -1), half is 100: the top edge gives 0.5 - 100 / 200 =
  // 0, the start colour, and the bottom edge gives 1, the end colour. Points outside are clamped
  // to the nearer end. Empty content has half = 0 and takes the start colour, avoiding a division
  // by zero.
  const float t = half > 0 ? std::clamp(0.5f + (point - centre).dot(direction_) / (2 * half), 0.0f, 1.0f) : 0.0f;
  return Color4B(lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t),
                 lerpByte(start_.b, end_.b, t), lerpByte(start_.a, end_.a, t));
}

void GradientLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  const Size& size = getContentSize();
  // An exact diagonal counts as vertical and is drawn in rows.
  const bool rows = std::fabs(direction_.y) >= std::fabs(direction_.x);
  const float length = rows ? size.height : size.width;
  const float band = length / BANDS;
  const float opacity = getDisplayedOpacity() / 255.0f;
  for (int i = 0; i < BANDS; ++i) {
    const float mid = (i + 0.5f) * band;
    Color4B color = colorAt(rows ? Vec2(size.width * 0.5f, mid) : Vec2(mid, size.height * 0.5f));
    // Each end colour has its own alpha, so the node's opacity scales the blended alpha instead of
    // replacing it.
    color.a = static_cast<uint8_t>(std::lround(color.a * opacity));
    const Rect rect = rows ? Rect(0, i * band, size.width, band) : Rect(i * band, 0, band, size.height);
    renderer.drawSolidRect(nodeToWorld, rect, color);
  }
}

}  // namespace engine
