/*
 * Drives a Scheduler by hand with fixed frame times and checks which call-backs fire, on which
 * tick, in what order and with how much elapsed time. Probes do the recording: run() raises a
 * probe's tick number and then updates the scheduler, so a firing is noted under the tick that
 * caused it. A table of cases covers interval, repeat and delay; separate tests cover changes made
 * during a tick, pausing, ownership and dead targets, and the last compares random changes with a
 * simple model. Schedulers are declared before the probes, so they outlive them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records the tick numbers and elapsed times of its call-backs.
struct Probe : Ref {
  Scheduler* scheduler = nullptr;
  // Advanced by run() alone. Tests that call scheduler.update() directly leave it unchanged and do
  // not compare tick numbers.
  int tickNumber = 0;
  std::vector<int> firedAt;
  std::vector<float> elapsed;
  // Null turns logging off. Several probes can share one log, which then shows the order between
  // them.
  std::vector<std::string>* log = nullptr;
  std::string name;

  void onTimer(float dt) {
    firedAt.push_back(tickNumber);
    elapsed.push_back(dt);
    if (log) log->push_back(name);
  }
  // A second call-back on the same object, told apart from onTimer by its method. It lets one
  // probe hold two timers, or a timer and an update, all recorded in the same lists.
  void other(float dt) { onTimer(dt); }
  // Records first, then removes the very timer being called, so the scheduler's entries change in
  // the middle of a tick. A call-back rebuilt from the same target and method is enough to find
  // the timer.
  void stopSelf(float dt) {
    onTimer(dt);
    scheduler->unschedule(Scheduler::Callback(this, &Probe::stopSelf));
  }
  void stopAllOfMine(float dt) {
    onTimer(dt);
    scheduler->unscheduleAllForTarget(this);
  }
};

RefPtr<Probe> makeProbe(Scheduler& scheduler, std::string name = {},
                        std::vector<std::string>* log = nullptr) {
  auto* probe = new Probe();
  probe->scheduler = &scheduler;
  probe->name = std::move(name);
  probe->log = log;
  RefPtr<Probe> held(probe);
  // Gives up the reference that came with new, leaving the returned RefPtr as sole owner. The
  // dead-target test needs this: its reset() must really destroy the probe.
  probe->release();
  return held;
}

// Ticks `count` frames, keeping the probes' tick numbers (1-based) current.
void run(Scheduler& scheduler, int count, std::initializer_list<Probe*> probes, float dt = kFrame) {
  for (int i = 0; i < count; ++i) {
    // Raised before the update, so a call-back in the first update records 1, not 0.
    for (Probe* p : probes) ++p->tickNumber;
    scheduler.update(dt);
  }
}

struct TimingCase {
  const char* name;
  float interval;
  // Firings after the first one: 0 is a one-shot, 2 gives three calls.
  unsigned repeat;
  float delay;
  int ticks;
  std::vector<int> firedAt;
  // The time passed to the first call. Where there is a delay, this is the delay and not the
  // interval.
  float firstElapsed;
};

class SchedulerTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(SchedulerTiming, FiresOnTheExpectedTicksWithAccumulatedTime) {
  const TimingCase& c = GetParam();
  Scheduler scheduler;
  RefPtr<Probe> probe = makeProbe(scheduler);
  scheduler.schedule(Scheduler::Callback(probe.get(), &Probe::onTimer), c.interval, c.repeat, c.delay);
  run(scheduler, c.ticks, {probe.get()});
  // The whole list is compared, so a surplus firing fails as well. The cases with a finite repeat
  // run well past their last expected tick to show that the timer stops.
  EXPECT_EQ(probe->firedAt, c.firedAt);
  ASSERT_FALSE(probe->elapsed.empty());
  // The elapsed time is a sum of rounded float frames, up to 120 of them here, so it is compared
  // with a tolerance.
  EXPECT_NEAR(probe->elapsed.front(), c.firstElapsed, 1e-4f);
}

const unsigned kForever = Scheduler::REPEAT_FOREVER;

// At 60 frames a second a tick number is the time times 60. DelayThenInterval fires first after
// 0.5 s, tick 30, and again 0.1 s or six frames later, tick 36. The lambda puts the case name into
// the test name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTiming,
    ::testing::Values(
        // Interval 0 fires on the very next tick, then every tick.
        TimingCase{"EveryTick", 0, kForever, 0, 4, {1, 2, 3, 4}, kFrame},
        // One-shot after 2 s: repeat 0, interval 0.
        TimingCase{"OneShotAfterDelay", 0, 0, 2.0f, 200, {120}, 2.0f},
        // Three firings in all, 0.1 s (six frames) apart.
        TimingCase{"RepeatTwice", 0.1f, 2, 0, 40, {6, 12, 18}, 0.1f},
        // The 0.25 s case: 15 frames, the time of all of them passed at once.
        TimingCase{"QuarterSecond", 0.25f, 1, 0, 40, {15, 30}, 0.25f},
        // The delay comes first, then the interval.
        TimingCase{"DelayThenInterval", 0.1f, 1, 0.5f, 60, {30, 36}, 0.5f},
        // An interval shorter than a frame still fires once per tick.
        TimingCase{"FasterThanTheFrame", 0.01f, kForever, 0, 3, {1, 2, 3}, kFrame}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST(SchedulerTest, ReschedulingUpdatesTheTimerInsteadOfAddingOne) {
  Scheduler scheduler;
  RefPtr<Probe> probe = makeProbe(scheduler);
  const Scheduler::Callback cb(probe.get(), &Probe::onTimer);
  scheduler.schedule(cb, 0, 0, 0);
  // Both calls ask for a one-shot due on tick 1, so a second timer would give {1, 1}.
  scheduler.schedule(cb, 0, 0, 0);
  run(scheduler, 3, {probe.get()});
  EXPECT_EQ(probe->firedAt, (std::vector<int>{1}));

  // Re-arming a running timer changes its interval in place.
  scheduler.schedule(cb, 0, kForever, 0);
  run(scheduler, 2, {probe.get()});
  // The timer last fired on tick 5, so six more frames make up the 0.1 s and the next firing is on
  // tick 11.
  scheduler.schedule(cb, 0.1f, kForever, 0);
  run(scheduler, 6, {probe.get()});
  EXPECT_EQ(probe->firedAt, (std::vector<int>{1, 4, 5, 11}));
}

TEST(SchedulerTest, UnschedulingInsideACallBackStopsIt) {
  Scheduler scheduler;
  RefPtr<Probe> self = makeProbe(scheduler);
  RefPtr<Probe> all = makeProbe(scheduler);
  scheduler.schedule(Scheduler::Callback(self.get(), &Probe::stopSelf), 0, kForever, 0);
  scheduler.schedule(Scheduler::Callback(all.get(), &Probe::stopAllOfMine), 0, kForever, 0);
  // Scheduled after stopAllOfMine and so due later in the same tick. If the removal only took
  // effect in the next tick, the list would read {1, 1}.
  scheduler.schedule(Scheduler::Callback(all.get(), &Probe::other), 0, kForever, 0);
  run(scheduler, 3, {self.get(), all.get()});
  EXPECT_EQ(self->firedAt, (std::vector<int>{1}));
  // The second timer of the same target, later in the same tick, is not called.
  EXPECT_EQ(all->firedAt, (std::vector<int>{1}));
  EXPECT_FALSE(scheduler.isScheduled(Scheduler::Callback(self.get(), &Probe::stopSelf)));
}

// Schedules a probe's timer from inside another call-back.
struct Starter : Ref {
  Scheduler* scheduler = nullptr;
  Probe* probe = nullptr;
  void start(float) { scheduler->schedule(Scheduler::Callback(probe, &Probe::onTimer), 0, kForever, 0); }
};

TEST(SchedulerTest, ATimerAddedDuringATickFirstRunsInTheNext) {
  Scheduler scheduler;
  RefPtr<Probe> probe = makeProbe(scheduler);
  auto* starter = new Starter();
  starter->scheduler = &scheduler;
  starter->probe = probe.get();
  // Repeat 0 makes start() run once, in tick 1. The probe's timer then exists but must wait for
  // tick 2.
  scheduler.schedule(Scheduler::Callback(starter, &Starter::start), 0, 0, 0);
  run(scheduler, 3, {probe.get()});
  EXPECT_EQ(probe->firedAt, (std::vector<int>{2, 3}));
  // One frame only: the tick in which the timer was added does not count towards its time.
  EXPECT_NEAR(probe->elapsed.front(), kFrame, 1e-6f);
  starter->release();
}

TEST(SchedulerTest, UpdatesRunByPriorityThenTimersInScheduleOrder) {
  Scheduler scheduler;
  std::vector<std::string> log;
  RefPtr<Probe> t1 = makeProbe(scheduler, "timer1", &log);
  RefPtr<Probe> t2 = makeProbe(scheduler, "timer2", &log);
  RefPtr<Probe> late = makeProbe(scheduler, "update+5", &log);
  RefPtr<Probe> first = makeProbe(scheduler, "update-1", &log);
  RefPtr<Probe> zeroA = makeProbe(scheduler, "update0a", &log);
  RefPtr<Probe> zeroB = makeProbe(scheduler, "update0b", &log);
  scheduler.schedule(Scheduler::Callback(t1.get(), &Probe::onTimer), 0, kForever, 0);
  scheduler.schedule(Scheduler::Callback(t2.get(), &Probe::onTimer), 0, kForever, 0);
  // The updates are added after the timers and out of priority order, so the expected log cannot
  // come from the order of these calls alone. Only the two at priority 0 keep it.
  scheduler.scheduleUpdate(Scheduler::Callback(late.get(), &Probe::onTimer), 5);
  scheduler.scheduleUpdate(Scheduler::Callback(zeroA.get(), &Probe::onTimer), 0);
  scheduler.scheduleUpdate(Scheduler::Callback(first.get(), &Probe::onTimer), -1);
  scheduler.scheduleUpdate(Scheduler::Callback(zeroB.get(), &Probe::onTimer), 0);
  scheduler.update(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"update-1", "update0a", "update0b", "update+5", "timer1",
                                           "timer2"}));
  EXPECT_FLOAT_EQ(zeroA->elapsed.front(), kFrame);

  log.clear();
  // An update is removed by its target alone, a timer by target and method together.
  scheduler.unscheduleUpdate(zeroA.get());
  scheduler.unschedule(Scheduler::Callback(t1.get(), &Probe::onTimer));
  scheduler.update(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"update-1", "update0b", "update+5", "timer2"}));
}

TEST(SchedulerTest, APausedTargetNeitherFiresNorAccumulatesTime) {
  Scheduler scheduler;
  RefPtr<Probe> probe = makeProbe(scheduler);
  RefPtr<Probe> other = makeProbe(scheduler);
  scheduler.schedule(Scheduler::Callback(probe.get(), &Probe::onTimer), 0.1f, kForever, 0);
  scheduler.scheduleUpdate(Scheduler::Callback(probe.get(), &Probe::other), 0);
  scheduler.schedule(Scheduler::Callback(other.get(), &Probe::onTimer), 0, kForever, 0);
  run(scheduler, 3, {probe.get(), other.get()});
  scheduler.pauseTarget(probe.get());
  // Thirty frames are five intervals, so any time gathered during the pause would make the timer
  // fire too early after the resume.
  run(scheduler, 30, {probe.get(), other.get()});
  EXPECT_EQ(probe->firedAt, (std::vector<int>{1, 2, 3}));  // the update only
  EXPECT_EQ(other->firedAt.size(), 33u);                   // others go on
  scheduler.resumeTarget(probe.get());
  run(scheduler, 3, {probe.get(), other.get()});
  // Three frames before the pause and three after make the 0.1 s.
  ASSERT_EQ(probe->firedAt.size(), 7u);
  // Seven records are three updates before the pause, three after it and one timer call. Updates
  // run before timers within a tick, so the last record is the timer's.
  EXPECT_EQ(probe->firedAt.back(), 36);
  EXPECT_NEAR(probe->elapsed.back(), 0.1f, 1e-4f);
}

TEST(SchedulerTest, PausedAtScheduleTimeWaitsForResume) {
  Scheduler scheduler;
  RefPtr<Probe> probe = makeProbe(scheduler);
  // The fifth argument schedules the timer already paused; ticks 1 and 2 pass without a call.
  scheduler.schedule(Scheduler::Callback(probe.get(), &Probe::onTimer), 0, kForever, 0, true);
  run(scheduler, 2, {probe.get()});
  EXPECT_TRUE(probe->firedAt.empty());
  scheduler.resumeTarget(probe.get());
  run(scheduler, 1, {probe.get()});
  EXPECT_EQ(probe->firedAt, (std::vector<int>{3}));
}

TEST(SchedulerTest, TimersFollowTheirOwnerForPauseAndUnscheduleAll) {
  // The handler's object and the owner the timer belongs to may differ.
  Scheduler scheduler;
  RefPtr<Probe> handlerTarget = makeProbe(scheduler);
  RefPtr<Probe> owner = makeProbe(scheduler);
  scheduler.schedule(Scheduler::Callback(handlerTarget.get(), &Probe::onTimer), 0, kForever, 0,
                     false, owner.get());
  // The timer belongs to owner, so pausing the object that is called has no effect on it.
  scheduler.pauseTarget(handlerTarget.get());
  run(scheduler, 1, {handlerTarget.get()});
  EXPECT_EQ(handlerTarget->firedAt.size(), 1u);
  scheduler.pauseTarget(owner.get());
  run(scheduler, 1, {handlerTarget.get()});
  EXPECT_EQ(handlerTarget->firedAt.size(), 1u);
  // Resumed first, so that the silence afterwards is due to the unscheduling and not to the pause.
  scheduler.resumeTarget(owner.get());
  scheduler.unscheduleAllForTarget(owner.get());
  run(scheduler, 1, {handlerTarget.get()});
  EXPECT_EQ(handlerTarget->firedAt.size(), 1u);
}

TEST(SchedulerTest, ATimerWhoseTargetDiedIsDroppedWithoutACall) {
  Scheduler scheduler;
  RefPtr<Probe> probe = makeProbe(scheduler);
  // Kept beyond the probe's life, to ask about the timer once its target is gone.
  const Scheduler::Callback cb(probe.get(), &Probe::onTimer);
  scheduler.schedule(cb, 0, kForever, 0);
  scheduler.scheduleUpdate(Scheduler::Callback(probe.get(), &Probe::other), 0);
  probe.reset();
  scheduler.update(kFrame);  // would crash on a dangling target
  EXPECT_FALSE(scheduler.isScheduled(cb));

  // A new object at the same address does not inherit the dead timer.
  RefPtr<Probe> fresh = makeProbe(scheduler);
  scheduler.update(kFrame);
  EXPECT_TRUE(fresh->firedAt.empty());
}

TEST(SchedulerTest, UnscheduleAllStopsEverything) {
  Scheduler scheduler;
  RefPtr<Probe> probe = makeProbe(scheduler);
  scheduler.schedule(Scheduler::Callback(probe.get(), &Probe::onTimer), 0, kForever, 0);
  scheduler.scheduleUpdate(Scheduler::Callback(probe.get(), &Probe::other), 0);
  scheduler.unscheduleAll();
  run(scheduler, 2, {probe.get()});
  EXPECT_TRUE(probe->firedAt.empty());
}

// Many rounds of scheduling and unscheduling (freed entries are reused)
// against a plain model: updates by priority, ties and timers in the order
// they were (re)scheduled.
TEST(SchedulerTest, TheOrderHoldsOverManyScheduleAndUnscheduleRounds) {
  Scheduler scheduler;
  std::vector<std::string> log;
  std::vector<RefPtr<Probe>> probes;
  for (int i = 0; i < 24; ++i) probes.push_back(makeProbe(scheduler, "p" + std::to_string(i), &log));
  struct Expected {
    Probe* probe;
    int priority;
  };
  std::vector<Expected> updates;  // in the order they were added
  std::vector<Probe*> timers;
  // Does nothing if the probe has no update, as when an unschedule was drawn for an idle probe.
  auto dropUpdate = [&updates](Probe* probe) {
    std::erase_if(updates, [probe](const Expected& e) { return e.probe == probe; });
  };
  // A fixed seed repeats the same changes on each run, so a failing round can be reproduced.
  std::mt19937 random(25);
  for (int round = 0; round < 60; ++round) {
    for (int change = 0; change < 6; ++change) {
      Probe* probe = probes[random() % probes.size()].get();
      const Scheduler::Callback timer(probe, &Probe::onTimer);
      const Scheduler::Callback update(probe, &Probe::other);
      switch (random() % 4) {
        case 0:
          // Scheduling a running timer again keeps its place, so the model appends only new ones.
          // The question has to come before schedule(), which would make the answer true.
          if (!scheduler.isScheduled(timer)) timers.push_back(probe);
          scheduler.schedule(timer, 0, kForever, 0);
          break;
        case 1:
          scheduler.unschedule(timer);
          std::erase(timers, probe);
          break;
        case 2: {
          // Gives -1, 0 or 1. The cast comes before the subtraction because the generator's values
          // are unsigned and 0 - 1 would wrap.
          const int priority = static_cast<int>(random() % 3) - 1;
          scheduler.scheduleUpdate(update, priority);
          // Unlike a timer, an update scheduled again moves behind the others of its priority, so
          // the model removes it and appends it afresh.
          dropUpdate(probe);
          updates.push_back({probe, priority});
          break;
        }
        default:
          scheduler.unscheduleAllForTarget(probe);
          std::erase(timers, probe);
          dropUpdate(probe);
      }
    }
    std::vector<Expected> byPriority = updates;
    // The sort must be stable: equal priorities have to stay in the order they were added.
    std::stable_sort(byPriority.begin(), byPriority.end(),
                     [](const Expected& x, const Expected& y) { return x.priority < y.priority; });
    std::vector<std::string> expected;
    for (const Expected& e : byPriority) expected.push_back(e.probe->name);
    for (Probe* p : timers) expected.push_back(p->name);
    log.clear();
    scheduler.update(kFrame);
    // Stops at the first mismatch, since later rounds build on the same scheduler and model.
    ASSERT_EQ(log, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace engine
