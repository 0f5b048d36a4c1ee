// Interval actions that scale a node: to given factors, or by factors applied
// to the scale it has at the start of each run (by (-1, 1) flips it). Engine
// thread only.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override;

 protected:
  float startX_ = 1, startY_ = 1;
  float endX_ = 1, endY_ = 1;
};

class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
  static ScaleBy* create(float duration, float factorX, float factorY);
  void startWithTarget(Node* target) override;
  ScaleBy* reverse() const override;
  ScaleBy* clone() const override;

 private:
  float factorX_ = 1, factorY_ = 1;
};

}  // namespace engine
