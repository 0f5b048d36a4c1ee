#include "engine/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/math/TimeEpsilon.h"

namespace engine {

namespace {
template <class Entry>
bool sameTarget(const Entry& entry, const Ref* target) {
  return entry.target.identity() == target && !entry.target.expired();
}
}  // namespace

Scheduler::Scheduler() {
  timers_.reserve(64);
  pendingTimers_.reserve(16);
  updates_.reserve(32);
  pendingUpdates_.reserve(8);
}

template <class Self>
auto* Scheduler::findTimer(Self& self, const Callback& handler) {
  for (auto* list : {&self.timers_, &self.pendingTimers_}) {
    for (auto& timer : *list) {
      // A dead entry never matches: a new object may reuse a dead one's address.
      if (!timer.removed && timer.handler && !timer.target.expired() &&
          timer.handler.sameAs(handler)) {
        return &timer;
      }
    }
  }
  return static_cast<decltype(&self.timers_[0])>(nullptr);
}

void Scheduler::arm(Timer& timer, float interval, unsigned repeat, float delay) {
  timer.interval = std::max(0.0f, interval);
  timer.delay = std::max(0.0f, delay);
  timer.inDelay = timer.delay > 0;
  timer.remaining = repeat;
  ++timer.generation;
}

void Scheduler::schedule(const Callback& handler, float interval, unsigned repeat, float delay,
                         bool paused, Ref* target) {
  if (!handler) {
    logWarning("Scheduler", "schedule: ignored a handler without a live target");
    return;
  }
  if (Timer* existing = findTimer(*this, handler)) {
    arm(*existing, interval, repeat, delay);
    return;
  }
  Timer timer;
  timer.handler = handler;
  timer.target = target ? target : handler.target();
  timer.paused = paused;
  arm(timer, interval, repeat, delay);
  pendingTimers_.push_back(timer);
}

void Scheduler::unschedule(const Callback& handler) {
  if (Timer* timer = findTimer(*this, handler)) timer->removed = true;
}

bool Scheduler::isScheduled(const Callback& handler) const {
  return findTimer(*this, handler) != nullptr;
}

void Scheduler::scheduleUpdate(const Callback& handler, int priority, bool paused, Ref* target) {
  if (!handler) {
    logWarning("Scheduler", "scheduleUpdate: ignored a handler without a live target");
    return;
  }
  Ref* owner = target ? target : handler.target();
  unscheduleUpdate(owner);
  Update update;
  update.handler = handler;
  update.target = owner;
  update.priority = priority;
  update.paused = paused;
  pendingUpdates_.push_back(update);
}

void Scheduler::unscheduleUpdate(const Ref* target) {
  for (auto* list : {&updates_, &pendingUpdates_}) {
    for (Update& update : *list) {
      if (sameTarget(update, target)) update.removed = true;
    }
  }
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
  for (auto* list : {&timers_, &pendingTimers_}) {
    for (Timer& timer : *list) {
      if (sameTarget(timer, target)) timer.removed = true;
    }
  }
  unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
  for (auto* list : {&timers_, &pendingTimers_}) {
    for (Timer& timer : *list) timer.removed = true;
  }
  for (auto* list : {&updates_, &pendingUpdates_}) {
    for (Update& update : *list) update.removed = true;
  }
  if (!inTick_) mergePending();
}

void Scheduler::pauseTarget(const Ref* target) { setTargetPaused(target, true); }

void Scheduler::resumeTarget(const Ref* target) { setTargetPaused(target, false); }

void Scheduler::setTargetPaused(const Ref* target, bool paused) {
  for (auto* list : {&timers_, &pendingTimers_}) {
    for (Timer& timer : *list) {
      if (sameTarget(timer, target)) timer.paused = paused;
    }
  }
  for (auto* list : {&updates_, &pendingUpdates_}) {
    for (Update& update : *list) {
      if (sameTarget(update, target)) update.paused = paused;
    }
  }
}

void Scheduler::mergePending() {
  std::erase_if(timers_, [](const Timer& t) { return t.removed; });
  std::erase_if(updates_, [](const Update& u) { return u.removed; });
  for (const Timer& timer : pendingTimers_) {
    if (!timer.removed) timers_.push_back(timer);
  }
  pendingTimers_.clear();
  for (const Update& update : pendingUpdates_) {
    if (update.removed) continue;
    auto at = std::upper_bound(updates_.begin(), updates_.end(), update.priority,
                               [](int priority, const Update& u) { return priority < u.priority; });
    updates_.insert(at, update);
  }
  pendingUpdates_.clear();
}

void Scheduler::beginTick() {
  mergePending();
  inTick_ = true;
}

void Scheduler::fire(Timer& timer, float dt) {
  timer.elapsed += dt;
  const float due = timer.inDelay ? timer.delay : timer.interval;
  if (timer.elapsed + TIME_EPSILON < due) return;

  const uint32_t generation = timer.generation;
  const float elapsed = timer.elapsed;
  timer.elapsed = 0;
  timer.inDelay = false;
  timer.handler(elapsed);
  // Unscheduled, or re-armed from inside its own call-back: leave it as it is now.
  if (timer.removed || timer.generation != generation) return;
  if (timer.remaining == 0) {
    timer.removed = true;
  } else if (timer.remaining != REPEAT_FOREVER) {
    --timer.remaining;
  }
}

void Scheduler::update(float dt) {
  if (!inTick_) mergePending();
  inTick_ = true;
  // Entries added during this tick wait in the pending lists, so these
  // vectors keep their size (and element addresses) while call-backs run.
  for (size_t i = 0; i < updates_.size(); ++i) {
    Update& update = updates_[i];
    if (update.removed) continue;
    if (!update.handler || update.target.expired()) {
      update.removed = true;
      continue;
    }
    if (update.paused) continue;
    update.handler(dt);
  }
  for (size_t i = 0; i < timers_.size(); ++i) {
    Timer& timer = timers_[i];
    if (timer.removed) continue;
    if (!timer.handler || timer.target.expired()) {
      timer.removed = true;
      continue;
    }
    if (timer.paused) continue;
    fire(timer, dt);
  }
  inTick_ = false;
}

}  // namespace engine
