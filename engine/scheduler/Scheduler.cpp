/*
 * Runs timers and per-frame updates held in slot pools, and finds an object's entries through
 * owned_. A new entry waits on a pending list until mergePending() moves it into the running
 * order; update() then walks the updates, followed by the timers. Unscheduling only sets a removed
 * flag, and slots are freed by mergePending() alone, so call-backs can add and drop entries while
 * the lists are being walked. A frame is beginTick(), which merges, then update(); without
 * beginTick(), update() merges itself.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <iterator>

#include "engine/math/TimeEpsilon.h"

namespace engine {

namespace {
// Both tests are needed: a dead object's entries stay filed under its address until a merge, and a
// new object may by then live there.
template <class Entry>
bool sameTarget(const Entry& entry, const Ref* target) {
  return entry.target.identity() == target && !entry.target.expired();
}
}  // namespace

Scheduler::Scheduler() {
  timers_.reserve(64);
  updates_.reserve(32);
  timerOrder_.reserve(64);
  pendingTimers_.reserve(16);
  updateOrder_.reserve(32);
  pendingUpdates_.reserve(8);
  mergeBuffer_.reserve(32);
}

uint32_t Scheduler::findTimer(const Callback& handler) const {
  const Owned* owned = owned_.find(handler.target());
  if (!owned) return NO_SLOT;
  for (uint32_t slot = owned->handlerTimers; slot != NO_SLOT; slot = HandlerTimers::next(timers_, slot)) {
    const Timer& timer = timers_[slot];
    // A dead entry never matches: a new object may reuse a dead one's address.
    if (!timer.removed && timer.handler && !timer.target.expired() && timer.handler.sameAs(handler)) return slot;
  }
  return NO_SLOT;
}

// Leaves elapsed alone and bumps generation, so that fire() can tell when its call-back re-armed
// the timer. Negative times become 0. With repeat 2, remaining goes 2, 1, 0 and the third firing
// ends it.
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
  // An existing timer keeps its paused flag and its target; the arguments for those count only for
  // a new one.
  if (const uint32_t existing = findTimer(handler); existing != NO_SLOT) {
    arm(timers_[existing], interval, repeat, delay);
    return;
  }
  Timer timer;
  timer.handler = handler;
  Ref* owner = target ? target : handler.target();
  timer.target = owner;
  timer.handlerKey = handler.target();
  timer.paused = paused;
  arm(timer, interval, repeat, delay);
  const uint32_t slot = timers_.add(std::move(timer));
  // The owner and the object the handler calls may differ, so the timer is linked under both:
  // pausing uses the first, findTimer() the second.
  TargetTimers::pushFront(timers_, owned_[owner].timers, slot);
  HandlerTimers::pushFront(timers_, owned_[timers_[slot].handlerKey].handlerTimers, slot);
  pendingTimers_.push_back(slot);
}

void Scheduler::unschedule(const Callback& handler) {
  if (const uint32_t slot = findTimer(handler); slot != NO_SLOT) timers_[slot].removed = true;
}

bool Scheduler::isScheduled(const Callback& handler) const { return findTimer(handler) != NO_SLOT; }

void Scheduler::scheduleUpdate(const Callback& handler, int priority, bool paused, Ref* target) {
  if (!handler) {
    logWarning("Scheduler", "scheduleUpdate: ignored a handler without a live target");
    return;
  }
  Ref* owner = target ? target : handler.target();
  // The old update is only marked, and owned_ then points to the new slot. During a tick, an old
  // update that has not run yet is skipped, and the new one waits for the next merge.
  unscheduleUpdate(owner);
  Update update;
  update.handler = handler;
  update.target = owner;
  update.priority = priority;
  update.sequence = ++nextUpdateSequence_;
  update.paused = paused;
  const uint32_t slot = updates_.add(std::move(update));
  owned_[owner].update = slot;
  pendingUpdates_.push_back(slot);
}

void Scheduler::unscheduleUpdate(const Ref* target) {
  const Owned* owned = owned_.find(target);
  if (!owned || owned->update == NO_SLOT) return;
  Update& update = updates_[owned->update];
  if (sameTarget(update, target)) update.removed = true;
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
  const Owned* owned = owned_.find(target);
  if (!owned) return;
  for (uint32_t slot = owned->timers; slot != NO_SLOT; slot = TargetTimers::next(timers_, slot)) {
    if (sameTarget(timers_[slot], target)) timers_[slot].removed = true;
  }
  unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
  for (auto* list : {&timerOrder_, &pendingTimers_}) {
    for (uint32_t slot : *list) timers_[slot].removed = true;
  }
  for (auto* list : {&updateOrder_, &pendingUpdates_}) {
    for (uint32_t slot : *list) updates_[slot].removed = true;
  }
  // From beginTick() to the end of update() the flags alone must do, because erasing from the
  // order lists would shift them under update()'s loops.
  if (!inTick_) mergePending();
}

void Scheduler::pauseTarget(const Ref* target) { setTargetPaused(target, true); }

void Scheduler::resumeTarget(const Ref* target) { setTargetPaused(target, false); }

void Scheduler::setTargetPaused(const Ref* target, bool paused) {
  const Owned* owned = owned_.find(target);
  if (!owned) return;
  for (uint32_t slot = owned->timers; slot != NO_SLOT; slot = TargetTimers::next(timers_, slot)) {
    if (sameTarget(timers_[slot], target)) timers_[slot].paused = paused;
  }
  if (owned->update != NO_SLOT && sameTarget(updates_[owned->update], target)) {
    updates_[owned->update].paused = paused;
  }
}

void Scheduler::forgetIfEmpty(const void* key) {
  const Owned* owned = owned_.find(key);
  if (owned && owned->timers == NO_SLOT && owned->handlerTimers == NO_SLOT && owned->update == NO_SLOT) {
    owned_.erase(key);
  }
}

void Scheduler::releaseTimer(uint32_t slot) {
  // Both keys are read before the slot is given back. When they are equal, the second
  // forgetIfEmpty() finds no record, or one still in use, and does nothing.
  const void* targetKey = timers_[slot].target.identity();
  const void* handlerKey = timers_[slot].handlerKey;
  TargetTimers::unlink(timers_, owned_[targetKey].timers, slot);
  HandlerTimers::unlink(timers_, owned_[handlerKey].handlerTimers, slot);
  timers_.release(slot);
  forgetIfEmpty(targetKey);
  forgetIfEmpty(handlerKey);
}

void Scheduler::releaseUpdate(uint32_t slot) {
  const void* key = updates_[slot].target.identity();
  // A newer update of the same target may have taken the record's place.
  if (Owned* owned = owned_.find(key); owned && owned->update == slot) owned->update = NO_SLOT;
  updates_.release(slot);
  forgetIfEmpty(key);
}

void Scheduler::mergePending() {
  std::erase_if(timerOrder_, [this](uint32_t slot) {
    if (!timers_[slot].removed) return false;
    releaseTimer(slot);
    return true;
  });
  for (uint32_t slot : pendingTimers_) {
    if (timers_[slot].removed) {
      releaseTimer(slot);
    } else {
      timerOrder_.push_back(slot);
    }
  }
  pendingTimers_.clear();

  std::erase_if(updateOrder_, [this](uint32_t slot) {
    if (!updates_[slot].removed) return false;
    releaseUpdate(slot);
    return true;
  });
  std::erase_if(pendingUpdates_, [this](uint32_t slot) {
    if (!updates_[slot].removed) return false;
    releaseUpdate(slot);
    return true;
  });
  if (pendingUpdates_.empty()) return;
  // The new updates in priority order (ties: as added), merged after the
  // running ones of the same priority, which were all added before them.
  auto byPriority = [this](uint32_t a, uint32_t b) { return updates_[a].priority < updates_[b].priority; };
  // std::sort is not stable, so the sequence number settles equal priorities.
  std::sort(pendingUpdates_.begin(), pendingUpdates_.end(), [this](uint32_t a, uint32_t b) {
    const Update& x = updates_[a];
    const Update& y = updates_[b];
    return x.priority < y.priority || (x.priority == y.priority && x.sequence < y.sequence);
  });
  mergeBuffer_.clear();
  // std::merge takes from the first range on ties: running priorities 0, 5 and new 0, 3 give
  // running 0, new 0, 3, 5. Both ranges must already be sorted.
  std::merge(updateOrder_.begin(), updateOrder_.end(), pendingUpdates_.begin(), pendingUpdates_.end(),
             std::back_inserter(mergeBuffer_), byPriority);
  updateOrder_.swap(mergeBuffer_);
  pendingUpdates_.clear();
}

void Scheduler::beginTick() {
  mergePending();
  // Keeps update() from merging again, which would let entries added after this point run in the
  // same frame.
  inTick_ = true;
}

void Scheduler::fire(uint32_t slot) {
  Timer& timer = timers_[slot];
  const uint32_t generation = timer.generation;
  const float elapsed = timer.elapsed;
  // Excess time is handed over, not carried on: with interval 0.5 and ticks of 0.3, the second
  // tick fires with 0.6 and counting restarts from 0. Resetting before the call keeps a delay set
  // from inside the call-back.
  timer.elapsed = 0;
  timer.inDelay = false;
  timer.handler(elapsed);
  // The call-back may have scheduled more (moving the pool): look it up again.
  Timer& after = timers_[slot];
  // Unscheduled, or re-armed from inside its own call-back: leave it as it is now.
  if (after.removed || after.generation != generation) return;
  if (after.remaining == 0) {
    after.removed = true;
  } else if (after.remaining != REPEAT_FOREVER) {
    --after.remaining;
  }
}

void Scheduler::update(float dt) {
  if (!inTick_) mergePending();
  inTick_ = true;
  // Entries added during this tick wait in the pending lists and nothing is
  // released before the next merge, so the order lists keep their size and
  // their slots while call-backs run.
  for (size_t i = 0; i < updateOrder_.size(); ++i) {
    Update& update = updates_[updateOrder_[i]];
    if (update.removed) continue;
    // Checked ahead of the pause flag, so a paused entry with a dead target is dropped too.
    if (!update.handler || update.target.expired()) {
      update.removed = true;
      continue;
    }
    if (update.paused) continue;
    update.handler(dt);
  }
  for (size_t i = 0; i < timerOrder_.size(); ++i) {
    const uint32_t slot = timerOrder_[i];
    Timer& timer = timers_[slot];
    if (timer.removed) continue;
    if (!timer.handler || timer.target.expired()) {
      timer.removed = true;
      continue;
    }
    if (timer.paused) continue;
    timer.elapsed += dt;
    // The first wait is the delay if there is one, later waits are the interval. The tolerance
    // lets a timer fire when rounding leaves the sum just short.
    if (timer.elapsed + TIME_EPSILON < (timer.inDelay ? timer.delay : timer.interval)) continue;
    fire(slot);
  }
  inTick_ = false;
}

}  // namespace engine
