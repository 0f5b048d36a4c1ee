// Interval actions that turn a node (degrees, clockwise): to an angle, the
// shortest way round, or by an angle. Engine thread only.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

// Turns by the difference normalised into [-180, 180] and ends exactly on
// the given angle (the start is taken as the equivalent angle that gets there).
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateTo* clone() const override;

 private:
  float end_ = 0;
  float turn_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* reverse() const override;
  RotateBy* clone() const override;

 private:
  float angle_ = 0;
  float start_ = 0;
};

}  // namespace engine
