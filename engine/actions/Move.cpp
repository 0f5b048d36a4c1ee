/*
 * Interpolates a node's position. MoveTo reads the start at each run and then writes absolute
 * positions, so a move made by other code meanwhile is overwritten; MoveBy only supplies its
 * offset and leaves that bookkeeping to RelativeMove.
 */
#include "engine/actions/Move.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return createWith<MoveTo>([&](MoveTo& a) { return a.init(duration, position); });
}

bool MoveTo::init(float duration, const Vec2& position) {
  setDuration(duration);
  end_ = position;
  return true;
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveTo::update(float t) {
  if (target_) target_->setPosition(start_ + (end_ - start_) * t);
}

// Passes on the settings but not start_, which the copy reads when it starts.
MoveTo* MoveTo::clone() const { return create(duration(), end_); }

MoveBy* MoveBy::create(float duration, const Vec2& offset) {
  return createWith<MoveBy>([&](MoveBy& a) { return a.init(duration, offset); });
}

bool MoveBy::init(float duration, const Vec2& offset) {
  setDuration(duration);
  offset_ = offset;
  return true;
}

MoveBy* MoveBy::reverse() const { return create(duration(), -offset_); }
MoveBy* MoveBy::clone() const { return create(duration(), offset_); }

}  // namespace engine
