// A layer whose colour runs from a start colour to an end colour along a
// direction vector ((0, -1): start at the top). Drawn as solid bands across
// the dominant axis of the direction. Owned by its parent; engine thread only.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class GradientLayer : public Layer {
 public:
  static constexpr int BANDS = 32;

  static GradientLayer* create(Color4B start, Color4B end, Vec2 direction = Vec2(0, -1));
  bool initWithColors(Color4B start, Color4B end, Vec2 direction);

  Color4B getStartColor() const { return start_; }
  Color4B getEndColor() const { return end_; }
  Vec2 getVector() const { return direction_; }
  void setStartColor(Color4B color) { start_ = color; }
  void setEndColor(Color4B color) { end_ = color; }
  // A zero vector keeps the previous direction.
  void setVector(Vec2 direction);

  // The colour at a point of the content rectangle (node space).
  Color4B colorAt(Vec2 point) const;

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  Color4B start_;
  Color4B end_;
  Vec2 direction_{0, -1};
};

}  // namespace engine
