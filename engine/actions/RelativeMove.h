// Base of the actions that move a node along a path relative to where it
// starts (move by, jump, Bézier). Moves made by other code (or by another
// relative move) during the run are kept and added to, so they compose.
// Engine thread only.
#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

class RelativeMove : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  // The displacement from the start at progress t (zero at t = 0).
  virtual Vec2 offsetAt(float t) const = 0;
  // The node's position when the run started.
  const Vec2& startPosition() const { return start_; }

 private:
  Vec2 start_;
  Vec2 lastSet_;
};

}  // namespace engine
