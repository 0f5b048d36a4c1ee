/*
 * Drives an inner action through successive rounds of start, update(1) and stop. Repeat derives
 * the rounds due from its progress, while RepeatForever is stepped with raw time and keeps the
 * remainder in elapsed_. In both, innerRunning_ records whether the inner action still needs a
 * stop, and target_ is checked again before work goes on after a call into it.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

// --- Repeat ---------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return createWith<Repeat>([&](Repeat& r) { return r.init(action, times); });
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!action) {
    logWarning("Repeat", "cannot repeat a null action");
    return false;
  }
  inner_ = action;
  times_ = times;
  setDuration(action->duration() * static_cast<float>(times));
  return true;
}

void Repeat::refreshDuration() {
  inner_->refreshDuration();
  setDuration(inner_->duration() * static_cast<float>(times_));
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  roundsDone_ = 0;
  innerRunning_ = false;
}

void Repeat::stop() {
  if (innerRunning_) {
    // Cleared before the call, so a nested stop() does not stop the inner action twice.
    innerRunning_ = false;
    inner_->stop();
  }
  ActionInterval::stop();
}

void Repeat::beginRound() {
  innerRunning_ = true;
  inner_->startWithTarget(target_);
}

void Repeat::update(float t) {
  const float length = inner_->duration();
  const float now = t * duration();
  // All rounds are due at the end, or when the inner action takes no time; the latter also keeps a
  // length of 0 away from the divisions below.
  unsigned due = times_;
  if (length > 0 && now + TIME_EPSILON < duration()) {
    // Length 2, 3 times, t = 0.75: now is 4.5, so 2 rounds are due and the third gets (4.5 - 4) /
    // 2 = 0.25. A negative t gives a negative count, raised to 0 before the unsigned cast.
    const float rounds = std::floor((now + TIME_EPSILON) / length);
    due = std::min(times_, static_cast<unsigned>(std::max(rounds, 0.0f)));
  }
  // Calls below may stop this repeat (target_ cleared).
  while (roundsDone_ < due) {
    if (!innerRunning_) beginRound();
    if (!target_) return;
    inner_->update(1);
    if (!target_) return;
    innerRunning_ = false;
    ++roundsDone_;
    inner_->stop();
    if (!target_) return;
  }
  // Also covers times_ 0, where the inner action is never started.
  if (roundsDone_ >= times_) return;
  if (!innerRunning_) beginRound();
  if (!target_) return;
  inner_->update((now - static_cast<float>(roundsDone_) * length) / length);
}

Repeat* Repeat::reverse() const {
  FiniteTimeAction* back = inner_->reverse();
  return back ? create(back, times_) : nullptr;
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

// --- RepeatForever -------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
  return createWith<RepeatForever>([&](RepeatForever& r) { return r.init(action); });
}

bool RepeatForever::init(FiniteTimeAction* action) {
  if (!action) {
    logWarning("RepeatForever", "cannot repeat a null action");
    return false;
  }
  inner_ = action;
  return true;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  innerRunning_ = true;
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  if (innerRunning_) {
    innerRunning_ = false;
    inner_->stop();
  }
  Action::stop();
}

void RepeatForever::step(float dt) {
  elapsed_ += std::max(dt, 0.0f);
  // Calls below may stop this action (target_ cleared).
  while (target_) {
    const float length = inner_->duration();
    if (length > 0 && elapsed_ + TIME_EPSILON < length) {
      inner_->update(static_cast<float>(elapsed_ / length));
      return;
    }
    inner_->update(1);
    if (!target_) return;
    innerRunning_ = false;
    inner_->stop();
    if (!target_) return;
    // Time left over goes to the next round: 2.5 s with length 1 runs two rounds and puts the
    // third at 0.5. A round ended slightly early by TIME_EPSILON would leave a negative rest,
    // hence the lower bound.
    elapsed_ = std::max(0.0, elapsed_ - length);
    // Done between stop and start, so the length does not change under a running round.
    inner_->refreshDuration();
    innerRunning_ = true;
    inner_->startWithTarget(target_);
    // Without this return an action of zero length would keep the loop going forever.
    if (length == 0) return;
  }
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

}  // namespace engine
