// Timers and per-frame updates, called between frames on the engine thread.
// The director owns the one scheduler; nodes reach it through their helpers.
// Targets and handlers are held weakly: a timer whose target died is dropped.
// Every per-target call (schedule, unschedule, pause, resume) costs the same
// however many targets there are: each target's timers and update are found
// through a map from its address.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/AddressMap.h"
#include "engine/base/Handler.h"
#include "engine/base/SlotPool.h"

namespace engine {

class Scheduler {
 public:
  using Callback = Handler<void(float)>;
  static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

  Scheduler();

  // Calls `handler` with the seconds accumulated since it last fired (or was
  // scheduled): first once `delay` has passed (or `interval` when there is no
  // delay), then every `interval` seconds (0 = every tick), 1 + `repeat` times
  // in all. It fires at most once per tick. `target` is what pause, resume and
  // unscheduleAllForTarget refer to (null: the handler's own target).
  // Scheduling a handler that is already scheduled updates its interval, repeat
  // and delay in place (its place in the order and its accumulated time stay).
  void schedule(const Callback& handler, float interval, unsigned repeat, float delay,
                bool paused = false, Ref* target = nullptr);
  void unschedule(const Callback& handler);
  bool isScheduled(const Callback& handler) const;

  // Calls `handler(dt)` every tick, lower priorities first, equal priorities
  // in the order they were added. One update per target; adding again moves it.
  void scheduleUpdate(const Callback& handler, int priority, bool paused = false,
                      Ref* target = nullptr);
  void unscheduleUpdate(const Ref* target);

  // Drops the target's timers and update.
  void unscheduleAllForTarget(const Ref* target);
  void unscheduleAll();
  // Paused timers neither fire nor accumulate time.
  void pauseTarget(const Ref* target);
  void resumeTarget(const Ref* target);

  // Marks the start of a frame: what is scheduled from here on first runs in
  // the next frame's update. update() does this itself when not called first.
  void beginTick();
  // Runs the updates by priority, then the timers in the order they were scheduled.
  void update(float dt);

 private:
  struct Timer {
    Callback handler;
    WeakRef<Ref> target;
    float interval = 0;
    float delay = 0;
    float elapsed = 0;
    unsigned remaining = 0;  // firings left after the next one
    uint32_t generation = 0;  // bumped by re-scheduling
    bool inDelay = false;
    bool paused = false;
    bool removed = false;
    // It is on two lists: its target's timers, and the timers whose handler
    // calls the same object (what a handler is looked up by), that object
    // being `handlerKey` (kept: the handler forgets it when it dies).
    const void* handlerKey = nullptr;
    SlotLinks ofTarget;
    SlotLinks ofHandlerObject;
  };
  struct Update {
    Callback handler;
    WeakRef<Ref> target;
    int priority = 0;
    uint64_t sequence = 0;  // order of adding, for ties
    bool paused = false;
    bool removed = false;
  };
  // What the scheduler holds for one object: the heads of its two timer
  // lists and its update's slot.
  struct Owned {
    uint32_t timers = NO_SLOT;
    uint32_t handlerTimers = NO_SLOT;
    uint32_t update = NO_SLOT;
  };
  using TargetTimers = SlotList<Timer, &Timer::ofTarget>;
  using HandlerTimers = SlotList<Timer, &Timer::ofHandlerObject>;

  // The slot of the live timer with this handler, active or pending, or NO_SLOT.
  uint32_t findTimer(const Callback& handler) const;
  static void arm(Timer& timer, float interval, unsigned repeat, float delay);
  // Calls a timer that is due and counts the firing.
  void fire(uint32_t slot);
  void setTargetPaused(const Ref* target, bool paused);
  // Drops removed entries and brings in those added since the last tick.
  void mergePending();
  void releaseTimer(uint32_t slot);
  void releaseUpdate(uint32_t slot);
  void forgetIfEmpty(const void* key);

  SlotPool<Timer> timers_;
  SlotPool<Update> updates_;
  AddressMap<Owned> owned_;
  // Slots in running order: timers as scheduled, updates by priority.
  std::vector<uint32_t> timerOrder_;
  std::vector<uint32_t> pendingTimers_;
  std::vector<uint32_t> updateOrder_;
  std::vector<uint32_t> pendingUpdates_;
  std::vector<uint32_t> mergeBuffer_;
  uint64_t nextUpdateSequence_ = 0;
  bool inTick_ = false;
};

}  // namespace engine
