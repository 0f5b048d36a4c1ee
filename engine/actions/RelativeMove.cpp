/*
 * Keeps a relative move's origin up to date while other code moves the same node.
 */
#include "engine/actions/RelativeMove.h"

#include "engine/scene/Node.h"

namespace engine {

void RelativeMove::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = lastSet_ = target->getPosition();
}

void RelativeMove::update(float t) {
  if (!target_) return;
  // If lastSet_ is 5 and the node is now at 8, the origin shifts by 3.
  start_ += target_->getPosition() - lastSet_;
  lastSet_ = start_ + offsetAt(t);
  target_->setPosition(lastSet_);
}

}  // namespace engine
