/*
 * Wraps another action and hands start, stop and scaled steps on to it. At speed 0 the inner
 * action is still stepped, with a dt of 0.
 */
#include "engine/actions/Speed.h"

#include "engine/base/Log.h"

namespace engine {

Speed* Speed::create(Action* action, float speed) {
  return createWith<Speed>([&](Speed& s) { return s.init(action, speed); });
}

bool Speed::init(Action* action, float speed) {
  if (!action) {
    logWarning("Speed", "cannot change the speed of a null action");
    return false;
  }
  inner_ = action;
  setSpeed(speed);
  return true;
}

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void Speed::stop() {
  inner_->stop();
  Action::stop();
}

// Clones the inner action as well, so the two wrappers do not drive the same one.
Speed* Speed::clone() const { return create(inner_->clone(), speed_); }

}  // namespace engine
