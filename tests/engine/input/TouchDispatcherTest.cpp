/*
 * Checks how touches are routed: handlers are asked in priority order, those that claim a touch
 * get its later phases, and a claiming swallower hides it from the handlers behind it. Recorders
 * write each call to one shared log, which the tests compare line by line. Their callbacks
 * register, remove or reorder handlers in the middle of a dispatch, to pin down which changes act
 * at once and which wait for its end. The last test compares the order with a simple sorted model
 * over many random steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// A handler that logs "<name> <phase> <id>" and claims touches when told to.
struct Recorder : Ref, TouchDelegate {
  std::string name;
  Log* log = nullptr;
  bool claims = true;
  std::function<void()> onBegan;  // runs inside touchBegan
  std::function<void()> onMoved;  // runs inside touchMoved
  Touch last;

  bool touchBegan(const Touch& touch) override {
    record("began", touch);
    if (onBegan) onBegan();
    return claims;
  }
  void touchMoved(const Touch& touch) override {
    record("moved", touch);
    if (onMoved) onMoved();
  }
  void touchEnded(const Touch& touch) override { record("ended", touch); }
  void touchCancelled(const Touch& touch) override { record("cancelled", touch); }

 private:
  // Keeps a copy of the touch, so a test can read its positions after the dispatch is over.
  void record(const char* phase, const Touch& touch) {
    last = touch;
    log->push_back(name + " " + phase + " " + std::to_string(touch.getID()));
  }
};

class TouchDispatcherTest : public ::testing::Test {
 protected:
  // The dispatcher retains each recorder; the test keeps its own reference too.
  Recorder* add(const std::string& name, int priority, bool swallows, bool claims = true) {
    // After release() the test's list and the dispatcher each hold one reference, so a recorder
    // removed from the dispatcher can still be inspected.
    auto* r = new Recorder();
    r->name = name;
    r->log = &log;
    r->claims = claims;
    recorders.emplace_back(r);
    r->release();
    dispatcher.addTargetedDelegate(r, priority, swallows);
    return r;
  }

  TouchDispatcher dispatcher;
  Log log;
  std::vector<RefPtr<Recorder>> recorders;
};

TEST_F(TouchDispatcherTest, LowerPriorityFirstAndTheLatestAmongEqualsFirst) {
  add("zeroOld", 0, false, false);
  add("late", 5, false, false);
  add("first", -10, false, false);
  add("zeroNew", 0, false, false);
  // Nobody claims the touch, so all four are asked. Of the two at priority 0 the one added later
  // comes first.
  dispatcher.handleTouchBegan(1, Vec2(10, 10));
  EXPECT_EQ(log, (Log{"first began 1", "zeroNew began 1", "zeroOld began 1", "late began 1"}));
}

TEST_F(TouchDispatcherTest, OnlyClaimersFollowTheTouchAndASwallowHidesIt) {
  add("refuses", -3, false, false);
  add("shares", -2, false, true);
  add("swallows", -1, true, true);
  add("hidden", 0, false, true);
  // The first handler declines and hears no more of the touch. The third claims and swallows it,
  // so the one at priority 0 is never asked.
  dispatcher.handleTouchBegan(7, Vec2(1, 1));
  dispatcher.handleTouchMoved(7, Vec2(2, 2));
  dispatcher.handleTouchEnded(7, Vec2(3, 3));
  EXPECT_EQ(log, (Log{"refuses began 7", "shares began 7", "swallows began 7", "shares moved 7",
                      "swallows moved 7", "shares ended 7", "swallows ended 7"}));
  // The touch is over: later phases of the same id reach nobody.
  log.clear();
  dispatcher.handleTouchMoved(7, Vec2(4, 4));
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatcherTest, EachFingerIsItsOwnTouch) {
  Recorder* a = add("a", 0, true);
  Recorder* b = add("b", 1, true);
  dispatcher.handleTouchBegan(1, Vec2(0, 0));
  // Claims are settled when a touch begins, so a keeps finger 1. It declines finger 2, and a
  // swallower that declines hides nothing, so b gets that one.
  a->claims = false;  // a takes the first finger only
  dispatcher.handleTouchBegan(2, Vec2(5, 5));
  log.clear();
  dispatcher.handleTouchMoved(2, Vec2(6, 8));
  dispatcher.handleTouchMoved(1, Vec2(1, 0));
  dispatcher.handleTouchCancelled(2, Vec2(6, 9));
  dispatcher.handleTouchEnded(1, Vec2(2, 0));
  EXPECT_EQ(log, (Log{"b moved 2", "a moved 1", "b cancelled 2", "a ended 1"}));
  // b followed finger 2 from (5, 5) by way of (6, 8) to (6, 9). The delta is the last step only,
  // (0, 1), not the whole way.
  EXPECT_EQ(b->last.getStartLocation(), Vec2(5, 5));
  EXPECT_EQ(b->last.getPreviousLocation(), Vec2(6, 8));
  EXPECT_EQ(b->last.getLocation(), Vec2(6, 9));
  EXPECT_EQ(b->last.getDelta(), Vec2(0, 1));
}

TEST_F(TouchDispatcherTest, RegistrationDuringADispatchTakesEffectAfterIt) {
  Recorder* opener = add("opener", 0, false, false);
  opener->onBegan = [this] {
    // Only the opener exists when the size is 1, so the dialog is added once.
    if (recorders.size() == 1) add("dialog", -100, true);
  };
  dispatcher.handleTouchBegan(1, Vec2());
  EXPECT_EQ(log, (Log{"opener began 1"}));
  log.clear();
  // The dialog now comes first at -100 and swallows the touch, so the opener is not called again.
  dispatcher.handleTouchBegan(2, Vec2());
  EXPECT_EQ(log, (Log{"dialog began 2"}));
}

TEST_F(TouchDispatcherTest, RemovalDuringADispatchSkipsTheHandlerAtOnce) {
  Recorder* remover = add("remover", 0, false, false);
  Recorder* victim = add("victim", 1, false, true);
  // The victim is next in line, so it must be passed over in the dispatch that is already running.
  remover->onBegan = [this, victim] { dispatcher.removeDelegate(victim); };
  dispatcher.handleTouchBegan(1, Vec2());
  EXPECT_EQ(log, (Log{"remover began 1"}));
  EXPECT_FALSE(dispatcher.isRegistered(victim));
}

TEST_F(TouchDispatcherTest, AHandlerMayUnregisterItselfWhileTheDispatcherHoldsItsLastReference) {
  Recorder* self = add("self", 0, true);
  // The callback belongs to the object being removed. If the dispatcher let go of it at once, the
  // function would be destroyed while it is still running.
  self->onBegan = [this, self] { dispatcher.removeDelegate(self); };
  WeakRef<Recorder> weak(self);
  recorders.clear();  // only the dispatcher holds it now
  dispatcher.handleTouchBegan(1, Vec2());
  EXPECT_FALSE(weak.get());  // released when the dispatch ended
  // The claim went with the registration, so the end of the touch reaches nobody.
  dispatcher.handleTouchEnded(1, Vec2());
  EXPECT_EQ(log, (Log{"self began 1"}));
}

// Unregisters itself from its destructor, as nodes do when they die registered.
struct SelfRemoving : Ref, TouchDelegate {
  TouchDispatcher* dispatcher = nullptr;
  bool touchBegan(const Touch&) override { return true; }
  // The pointer is used without a check, so dispatcher must be set before the object dies and must
  // outlive it.
  ~SelfRemoving() override { dispatcher->removeDelegate(this); }
};

TEST_F(TouchDispatcherTest, AnOwnerWhoseDestructorCallsBackIsReleasedSafely) {
  auto* node = new SelfRemoving();
  node->dispatcher = &dispatcher;
  dispatcher.addTargetedDelegate(node, 0, true);
  add("other", 1, false);
  node->release();
  // Dropping the reference runs the destructor, which calls removeDelegate again for the same
  // object while the first call may still be at work. The inner call must find nothing left to
  // remove, and the other handler must be unaffected.
  dispatcher.removeDelegate(node);  // the last reference goes here
  dispatcher.handleTouchBegan(1, Vec2());
  EXPECT_EQ(log, (Log{"other began 1"}));
}

TEST_F(TouchDispatcherTest, PriorityChangesResortStablyAndWaitForTheDispatchToEnd) {
  Recorder* a = add("a", 0, false, false);
  add("b", 0, false, false);
  Recorder* c = add("c", 10, false, false);
  // c moves from last to first, but the running dispatch keeps its old order and reaches c at the
  // end. The new order shows with touch 2.
  a->onBegan = [this, c] { dispatcher.setPriority(c, -1); };
  dispatcher.handleTouchBegan(1, Vec2());
  EXPECT_EQ(log, (Log{"b began 1", "a began 1", "c began 1"}));
  EXPECT_EQ(dispatcher.priorityOf(c), -1);
  log.clear();
  // Cleared so that the next touch does not set the priority again.
  a->onBegan = nullptr;
  dispatcher.handleTouchBegan(2, Vec2());
  EXPECT_EQ(log, (Log{"c began 2", "b began 2", "a began 2"}));
  // Ties keep their registration order: a back at 0 still comes after b.
  log.clear();
  dispatcher.setPriority(a, 5);
  dispatcher.setPriority(a, 0);
  dispatcher.handleTouchBegan(3, Vec2());
  EXPECT_EQ(log, (Log{"c began 3", "b began 3", "a began 3"}));
}

TEST_F(TouchDispatcherTest, EveryClaimantHearsTheEndEvenBehindASwallowerMovedAhead) {
  add("shares", -10, false);
  Recorder* swallower = add("swallows", 0, true);
  dispatcher.handleTouchBegan(1, {5, 5});
  // Swallowing matters only while a touch begins. Both handlers have claimed it by now, so both
  // hear the later phases, in the new order.
  dispatcher.setPriority(swallower, -20);
  log.clear();
  dispatcher.handleTouchMoved(1, {6, 6});
  dispatcher.handleTouchEnded(1, {6, 6});
  EXPECT_EQ(log, (Log{"swallows moved 1", "shares moved 1", "swallows ended 1", "shares ended 1"}));
}

TEST_F(TouchDispatcherTest, UnregisteringDropsClaims) {
  Recorder* a = add("a", 0, true);
  dispatcher.handleTouchBegan(1, Vec2());
  dispatcher.removeDelegate(a);
  // Registering the same object again does not bring back its claim on touch 1.
  dispatcher.addTargetedDelegate(a, 0, true);
  dispatcher.handleTouchEnded(1, Vec2());
  EXPECT_EQ(log, (Log{"a began 1"}));
}

TEST_F(TouchDispatcherTest, SwitchingDispatchOffCancelsClaimsAndDropsNewTouches) {
  add("a", 0, true);
  dispatcher.handleTouchBegan(1, Vec2());
  // The claimer is told at once that its touch is cancelled. Enabling dispatch again does not
  // revive touch 1, so the move below is not logged.
  dispatcher.setDispatchEnabled(false);
  dispatcher.handleTouchBegan(2, Vec2());
  dispatcher.handleTouchEnded(1, Vec2());
  dispatcher.setDispatchEnabled(true);
  dispatcher.handleTouchMoved(1, Vec2());
  EXPECT_EQ(log, (Log{"a began 1", "a cancelled 1"}));
}

TEST_F(TouchDispatcherTest, AnUnclaimedTouchFreesItsSlot) {
  add("refuses", 0, false, false);
  // None of these touches is ever ended. Each is declined, so none may go on taking up room that a
  // later touch needs.
  for (int id = 0; id < 100; ++id) dispatcher.handleTouchBegan(id, Vec2());
  // At -1 it stands ahead of the handler at 0, which is why its line is the first in the log.
  Recorder* late = add("late", -1, true);
  log.clear();
  dispatcher.handleTouchBegan(200, Vec2());
  EXPECT_EQ(log.front(), "late began 200");
  EXPECT_TRUE(dispatcher.isRegistered(late));
}

TEST_F(TouchDispatcherTest, AClaimerRemovedDuringAMoveIsSkippedAndItsPlaceIsNotInherited) {
  Recorder* a = add("a", 0, false);
  Recorder* b = add("b", 1, false);
  dispatcher.handleTouchBegan(1, Vec2());
  // b has claimed the touch but loses its turn in this very move, because a runs before it.
  a->onMoved = [this, b] { dispatcher.removeDelegate(b); };
  dispatcher.handleTouchMoved(1, Vec2(1, 1));
  a->onMoved = nullptr;
  // Registered after the removal (it may take the freed entry): it never
  // claimed touch 1, so it hears nothing of it, but it takes part in the next.
  add("c", 1, false);
  dispatcher.handleTouchMoved(1, Vec2(2, 2));
  dispatcher.handleTouchEnded(1, Vec2(2, 2));
  dispatcher.handleTouchBegan(2, Vec2());
  EXPECT_EQ(log, (Log{"a began 1", "b began 1", "a moved 1", "a moved 1", "a ended 1", "a began 2",
                      "c began 2"}));
}

// Many registrations, removals and priority changes against a plain model of
// the order: priority, then the latest registered first.
TEST_F(TouchDispatcherTest, TheOrderHoldsOverManyRegistrationsRemovalsAndPriorityChanges) {
  struct Expected {
    Recorder* recorder;
    int priority;
    int registration;
  };
  std::vector<Expected> model;
  // The fixed seed repeats the same steps on each run, so a failure can be reproduced by its step
  // number.
  std::mt19937 random(25);
  int registrations = 0;
  for (int step = 0; step < 400; ++step) {
    // Rolls 0 to 4 add a handler, 5 to 7 remove one and 8 or 9 change a priority. An empty model
    // always adds, as there is nothing to pick from.
    const unsigned roll = random() % 10;
    if (model.empty() || roll < 5) {
      // Only the four values -1 to 2 occur, so ties are frequent and the rule for equals is tested
      // too.
      const int priority = static_cast<int>(random() % 4) - 1;
      Recorder* r = add("h" + std::to_string(registrations), priority, false, false);
      model.push_back({r, priority, registrations++});
    } else if (roll < 8) {
      const size_t victim = random() % model.size();
      dispatcher.removeDelegate(model[victim].recorder);
      model.erase(model.begin() + static_cast<ptrdiff_t>(victim));
    } else {
      Expected& moved = model[random() % model.size()];
      // The registration number stays as it was, so a moved handler takes the place among its new
      // equals that its age gives it.
      moved.priority = static_cast<int>(random() % 4) - 1;
      dispatcher.setPriority(moved.recorder, moved.priority);
    }
    // Registration numbers are unique, so no two entries compare equal and the model has exactly
    // one right order.
    std::stable_sort(model.begin(), model.end(), [](const Expected& x, const Expected& y) {
      return x.priority < y.priority || (x.priority == y.priority && x.registration > y.registration);
    });
    Log expected;
    // No handler claims or swallows, so each one registered must be asked at every step. The step
    // number serves as the touch id.
    for (const Expected& e : model) expected.push_back(e.recorder->name + " began " + std::to_string(step));
    log.clear();
    dispatcher.handleTouchBegan(step, Vec2());
    ASSERT_EQ(log, expected) << "after step " << step;
  }
}

}  // namespace
}  // namespace engine
