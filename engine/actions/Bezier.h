// Interval actions that move a node along a cubic Bézier curve from where it
// starts: by relative control points and end, or to absolute ones. Relative,
// so they compose with other moves (see RelativeMove). Engine thread only.
#pragma once

#include "engine/actions/RelativeMove.h"

namespace engine {

struct BezierPath {
  Vec2 control1;
  Vec2 control2;
  Vec2 end;
};

class BezierBy : public RelativeMove {
 public:
  static BezierBy* create(float duration, const BezierPath& path);
  bool init(float duration, const BezierPath& path);
  // Runs the same curve backwards from its end.
  BezierBy* reverse() const override;
  BezierBy* clone() const override;

 protected:
  Vec2 offsetAt(float t) const override;

  BezierPath path_;
};

// Control points and end in the parent's space; made relative at each start.
class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const BezierPath& path);
  void startWithTarget(Node* target) override;
  BezierTo* reverse() const override;
  BezierTo* clone() const override;

 private:
  BezierPath absolute_;
};

}  // namespace engine
