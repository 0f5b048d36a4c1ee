// Interval actions that move a node in hops: `jumps` parabolic arcs of the
// given height while it travels by an offset or to a point. Relative, so they
// compose with other moves (see RelativeMove). Engine thread only.
#pragma once

#include "engine/actions/RelativeMove.h"

namespace engine {

class JumpBy : public RelativeMove {
 public:
  static JumpBy* create(float duration, const Vec2& offset, float height, unsigned jumps);
  bool init(float duration, const Vec2& offset, float height, unsigned jumps);
  JumpBy* reverse() const override;
  JumpBy* clone() const override;

 protected:
  Vec2 offsetAt(float t) const override;

  Vec2 offset_;
  float height_ = 0;
  unsigned jumps_ = 1;
};

// Ends on `position`; the offset is taken at the start of each run.
class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, unsigned jumps);
  void startWithTarget(Node* target) override;
  JumpTo* reverse() const override;
  JumpTo* clone() const override;

 private:
  Vec2 end_;
};

}  // namespace engine
