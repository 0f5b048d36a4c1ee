// Interval actions that move a node in its parent's space: to an absolute
// point, or by an offset. Engine thread only.
#pragma once

#include "engine/actions/RelativeMove.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  bool init(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveTo* clone() const override;

 private:
  Vec2 start_;
  Vec2 end_;
};

// Relative, composing with other moves (see RelativeMove).
class MoveBy : public RelativeMove {
 public:
  static MoveBy* create(float duration, const Vec2& offset);
  bool init(float duration, const Vec2& offset);
  MoveBy* reverse() const override;
  MoveBy* clone() const override;

 protected:
  Vec2 offsetAt(float t) const override { return offset_ * t; }

 private:
  Vec2 offset_;
};

}  // namespace engine
