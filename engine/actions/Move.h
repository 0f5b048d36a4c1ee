// Interval actions that move a node in its parent's space: to an absolute
// point, or by an offset. Engine thread only.
#pragma once

#include "engine/actions/Action.h"
#include "engine/math/Geometry.h"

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

// Relative: moves made by other code (or another move-by) during the run are
// kept and added to, so several relative moves compose.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& offset);
  bool init(float duration, const Vec2& offset);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveBy* reverse() const override;
  MoveBy* clone() const override;

 private:
  Vec2 offset_;
  Vec2 start_;
  Vec2 lastSet_;
};

}  // namespace engine
