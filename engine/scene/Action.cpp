/*
 * Turns frame time into progress for update(): intervals pass elapsed time over duration, instants
 * finish in one step, and the default reverse() logs a warning and returns null.
 */
#include "engine/scene/Action.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

FiniteTimeAction* FiniteTimeAction::reverse() const {
  logWarning("Action", "this action cannot be reversed");
  return nullptr;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
  stepped_ = false;
}

void ActionInterval::step(float dt) {
  elapsed_ += std::max(dt, 0.0f);
  stepped_ = true;
  // Testing isDone() first makes the last call exactly 1 and avoids dividing by a zero duration.
  update(isDone() ? 1.0f : static_cast<float>(elapsed_ / duration()));
}

bool ActionInterval::isDone() const {
  // stepped_ keeps a zero-length interval from counting as done before its first step.
  return stepped_ && elapsed_ + TIME_EPSILON >= duration();
}

ActionInterval* ActionInterval::reverse() const {
  FiniteTimeAction::reverse();
  return nullptr;
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float /*dt*/) {
  done_ = true;
  update(1);
}

ActionInstant* ActionInstant::reverse() const {
  FiniteTimeAction::reverse();
  return nullptr;
}

}  // namespace engine
