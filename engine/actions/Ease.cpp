/*
 * Passes start, stop and duration refreshes through to the wrapped action, whose length the
 * wrapper takes over.
 */
#include "engine/actions/Ease.h"

#include "engine/base/Log.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
  // The other methods call through inner_ without a check, so null has to be refused here.
  if (!action) {
    logWarning("ActionEase", "cannot ease a null action");
    return false;
  }
  inner_ = action;
  setDuration(action->duration());
  return true;
}

void ActionEase::refreshDuration() {
  // The inner action refreshes first; otherwise the wrapper would copy its old length.
  inner_->refreshDuration();
  setDuration(inner_->duration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

EaseBezier* EaseBezier::create(ActionInterval* action, float p0, float p1, float p2, float p3) {
  return createWith<EaseBezier>([&](EaseBezier& e) {
    e.p_[0] = p0;
    e.p_[1] = p1;
    e.p_[2] = p2;
    e.p_[3] = p3;
    return e.initWithAction(action);
  });
}

EaseBezier* EaseBezier::clone() const {
  return create(innerAction()->clone(), p_[0], p_[1], p_[2], p_[3]);
}

EaseBezier* EaseBezier::reverse() const {
  ActionInterval* back = innerAction()->reverse();
  // Values (0, 0.2, 0.9, 1) become (0, 0.1, 0.8, 1). An inner action that cannot be reversed gives
  // null.
  return back ? create(back, 1 - p_[3], 1 - p_[2], 1 - p_[1], 1 - p_[0]) : nullptr;
}

float EaseBezier::ease(float t) const { return easing::cubicBezier(t, p_[0], p_[1], p_[2], p_[3]); }

}  // namespace engine
