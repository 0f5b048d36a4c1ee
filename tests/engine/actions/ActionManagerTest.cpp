/*
 * Checks the order, timing and lifetime rules of the action manager, above all when call-backs
 * change its lists in the middle of an update. The tests put actions on nodes, advance the manager
 * with tick() and compare the "name@tick" lines, the action counts or the node positions with what
 * they expect. Ticks are numbered from 1 within a test, so "a3@3" means the third update, whatever
 * its time step. Weak references, read after the autorelease pool is drained, show when a node is
 * really released.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "ActionTestSupport.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

namespace engine::testing {
namespace {

class ActionManagerTest : public ActionsTest {};

// Call-backs that act on the manager from inside a step.
class Meddler : public Ref {
 public:
  ActionsTest* test = nullptr;
  ActionManager* manager = nullptr;
  Node* other = nullptr;
  Action* toAdd = nullptr;
  Action* toRemove = nullptr;
  // Set by detachMine: whether the node still existed, already without a parent, while its own
  // call-back was running.
  bool nodeAliveInside = false;
  WeakRef<Node> watched;

  bool init() { return true; }
  void addToOther() { manager->addAction(toAdd, other, false); }
  void removeOne() { manager->removeAction(toRemove); }
  void stopMine(Node* node) { node->stopAllActions(); }
  void pauseMine(Node* node) { manager->pauseTarget(node); }
  void detachMine(Node* node) {
    // The cleanup also stops the node's actions, the calling one included, so from here on only
    // the manager can be keeping the node alive for the next line.
    node->removeFromParent(true);
    nodeAliveInside = watched.get() != nullptr && node->getParent() == nullptr;
  }
  void rerunMine(Node* node) {
    // The stop has to come first, because the manager refuses an action that is still running.
    node->stopAllActions();
    manager->addAction(toAdd, node, false);
  }
};

RefPtr<Meddler> makeMeddler(ActionsTest& test, ActionManager& manager) {
  RefPtr<Meddler> meddler = createDefault<Meddler>();
  meddler->test = &test;
  meddler->manager = &manager;
  return meddler;
}

TEST_F(ActionManagerTest, StepsNodesInArrivalOrderAndEachNodesActionsInOrder) {
  RefPtr<Node> a = Node::create(), b = Node::create();
  run(a.get(), mark("a1"));
  run(b.get(), mark("b1"));
  run(a.get(), mark("a2"));
  EXPECT_EQ(joinedLog(), "") << "running an action does nothing at once";
  tick(0);
  // Actions are grouped by node: a2 was added after b1 but steps before it, because node a arrived
  // first.
  EXPECT_EQ(joinedLog(), "a1@1 a2@1 b1@1");
  tick(0);
  EXPECT_EQ(joinedLog(), "a1@1 a2@1 b1@1") << "instant actions run exactly once";
  EXPECT_EQ(manager().numberOfRunningActionsInTarget(a.get()), 0u);
  log_.clear();
  run(b.get(), DelayTime::create(5));
  run(a.get(), mark("a3"));
  run(b.get(), mark("b2"));
  tick(0);
  // Node b queued first with its delay, so b2 joins b's place ahead of a3 even though it was added
  // later.
  EXPECT_EQ(joinedLog(), "b2@3 a3@3") << "a node whose actions all ended queues up again at the end";
}

TEST_F(ActionManagerTest, ActionAddedDuringAStepFirstStepsInTheNextUpdate) {
  RefPtr<Node> a = Node::create(), b = Node::create();
  RefPtr<Meddler> meddler = makeMeddler(*this, manager());
  meddler->other = b.get();
  meddler->toAdd = mark("added");
  // The call-back runs in tick 1 and puts "added" on b, which comes after a and has not had its
  // turn yet; it must still wait for tick 2.
  run(a.get(), CallFunc::create(meddler.get(), &Meddler::addToOther));
  tick(0);
  EXPECT_EQ(joinedLog(), "");
  EXPECT_EQ(manager().numberOfRunningActionsInTarget(b.get()), 1u);
  tick(0);
  EXPECT_EQ(joinedLog(), "added@2");
}

TEST_F(ActionManagerTest, ActionRemovedDuringAStepIsNeverStepped) {
  RefPtr<Node> a = Node::create(), b = Node::create();
  RefPtr<Meddler> meddler = makeMeddler(*this, manager());
  run(a.get(), CallFunc::create(meddler.get(), &Meddler::removeOne));
  // Node a steps first, so its call-back takes this action away before b's turn in the same
  // update. The pointer is set before the tick, in time for the call-back to read it.
  meddler->toRemove = run(b.get(), mark("removed"));
  run(a.get(), mark("kept"));
  tick(0);
  EXPECT_EQ(joinedLog(), "kept@1");
  EXPECT_EQ(manager().numberOfRunningActionsInTarget(b.get()), 0u);
}

TEST_F(ActionManagerTest, SequenceStoppingItsOwnNodeEndsAtOnce) {
  RefPtr<Node> node = Node::create();
  RefPtr<Meddler> meddler = makeMeddler(*this, manager());
  run(node.get(), Sequence::create({mark("before"), CallFunc::create(meddler.get(), &Meddler::stopMine),
                                    mark("after")}));
  run(node.get(), Sequence::create({DelayTime::create(1), mark("other")}));
  // Two ticks of 1 s leave the second sequence ample time to log "other" if stopping the node had
  // missed it.
  tick(1, 2);
  EXPECT_EQ(joinedLog(), "before@1");
  EXPECT_EQ(manager().numberOfRunningActionsInTarget(node.get()), 0u);
}

TEST_F(ActionManagerTest, StoppedActionCanBeRunAgainFromItsOwnStep) {
  RefPtr<Node> node = Node::create();
  RefPtr<Meddler> meddler = makeMeddler(*this, manager());
  // The sequence stops itself and adds itself again as its last part. The RefPtr keeps it alive
  // between the two, and each new run starts in the next update, hence one line per tick.
  RefPtr<Action> again = Sequence::create({mark("again"), CallFunc::create(meddler.get(), &Meddler::rerunMine)});
  meddler->toAdd = again.get();
  run(node.get(), again.get());
  tick(0, 3);
  EXPECT_EQ(joinedLog(), "again@1 again@2 again@3");
  EXPECT_EQ(manager().numberOfRunningActionsInTarget(node.get()), 1u);
}

TEST_F(ActionManagerTest, NodeRemovedWithCleanupInsideItsStepStaysAliveUntilTheUpdateEnds) {
  RefPtr<Node> parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  AutoreleasePool::shared().drain();  // the parent now holds the only reference
  RefPtr<Meddler> meddler = makeMeddler(*this, manager());
  // A weak reference watches the child without prolonging its life, which is what the checks below
  // depend on.
  meddler->watched = child;
  run(child, Sequence::create({CallFunc::create(meddler.get(), &Meddler::detachMine), mark("after")}));
  run(child, RepeatForever::create(MoveBy::create(1, Vec2(1, 0))));
  tick(0.5f);
  EXPECT_TRUE(meddler->nodeAliveInside);
  // Neither the rest of the sequence nor the endless move may go on once the node has been
  // detached.
  EXPECT_EQ(joinedLog(), "");
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  AutoreleasePool::shared().drain();
  EXPECT_EQ(meddler->watched.get(), nullptr) << "released once nothing holds it";
}

TEST_F(ActionManagerTest, MoveThenRemoveSelfRemovesOnlyAfterTheMoveAndReleasesTheNode) {
  RefPtr<Node> parent = Node::create();
  Node* child = Node::create();
  WeakRef<Node> watched(child);
  parent->addChild(child);
  run(child, Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), RemoveSelf::create()}));
  // Empties the pool before the ticks, so that its references cannot hide a node that is never
  // released.
  AutoreleasePool::shared().drain();
  tick(0.25f);
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  // Half of the 0.5 s has passed, so the child stands at 5 of 10 and is still attached.
  EXPECT_FLOAT_EQ(child->getPositionX(), 5);
  tick(0.25f);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  AutoreleasePool::shared().drain();
  EXPECT_EQ(watched.get(), nullptr);
}

TEST_F(ActionManagerTest, TagsFindAndStopTheFirstMatchingAction) {
  RefPtr<Node> node = Node::create();
  Action* first = run(node.get(), DelayTime::create(5));
  Action* second = run(node.get(), DelayTime::create(5));
  Action* untagged = run(node.get(), DelayTime::create(5));
  first->setTag(7);
  second->setTag(7);
  EXPECT_EQ(manager().getActionByTag(7, node.get()), first);
  EXPECT_EQ(manager().numberOfRunningActionsByTagInTarget(7, node.get()), 2u);
  // INVALID_TAG matches nothing, not even the untagged action, so the removal below leaves all
  // three running.
  EXPECT_EQ(manager().getActionByTag(Action::INVALID_TAG, node.get()), nullptr);
  manager().removeActionByTag(Action::INVALID_TAG, node.get());
  EXPECT_EQ(manager().numberOfRunningActionsInTarget(node.get()), 3u);
  // One call removes only the first match; the second action with tag 7 stays and is the one found
  // next.
  manager().removeActionByTag(7, node.get());
  EXPECT_EQ(manager().getActionByTag(7, node.get()), second);
  EXPECT_EQ(manager().numberOfRunningActionsInTarget(node.get()), 2u);
  manager().removeAction(untagged);
  EXPECT_EQ(manager().numberOfRunningActionsInTarget(node.get()), 1u);
  EXPECT_EQ(manager().getActionByTag(7, Node::create()), nullptr);
}

TEST_F(ActionManagerTest, PausedTargetNeitherStepsNorAccumulatesTime) {
  RefPtr<Node> node = Node::create();
  run(node.get(), MoveTo::create(1, Vec2(100, 0)));
  tick(0.25f);
  manager().pauseTarget(node.get());
  tick(0.25f, 4);
  // The four paused ticks add up to 1 s, enough to finish the move had they counted. It stays at
  // 25 and goes on to 50 after the resume.
  EXPECT_FLOAT_EQ(node->getPositionX(), 25);
  manager().resumeTarget(node.get());
  tick(0.25f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 50);
}

TEST_F(ActionManagerTest, PausingFromAStepHoldsTheNodesLaterActions) {
  RefPtr<Node> node = Node::create();
  RefPtr<Meddler> meddler = makeMeddler(*this, manager());
  run(node.get(), CallFunc::create(meddler.get(), &Meddler::pauseMine));
  run(node.get(), mark("later"));
  tick(0);
  EXPECT_EQ(joinedLog(), "");
  manager().resumeTarget(node.get());
  tick(0);
  // The paused action was kept, not dropped: it runs in the first update after the resume.
  EXPECT_EQ(joinedLog(), "later@2");
}

TEST_F(ActionManagerTest, PausedFlagAppliesToATargetWithoutRunningActions) {
  RefPtr<Node> node = Node::create();
  run(node.get(), DelayTime::create(5));
  manager().pauseTarget(node.get());
  // The false does not wake the target: a node that is already known keeps its own paused state,
  // and the new action waits with it.
  manager().addAction(mark("joins paused"), node.get(), false);
  tick(0);
  EXPECT_EQ(joinedLog(), "");
  RefPtr<Node> fresh = Node::create();
  manager().addAction(mark("paused"), fresh.get(), true);
  tick(0);
  EXPECT_EQ(joinedLog(), "");
  manager().resumeTarget(fresh.get());
  manager().resumeTarget(node.get());
  tick(0);
  // Resuming fresh before node does not change the order; node arrived first and still steps
  // first.
  EXPECT_EQ(joinedLog(), "joins paused@3 paused@3");
}

TEST_F(ActionManagerTest, NodeActionsWaitUntilTheNodeRuns) {
  RefPtr<Node> node = Node::create();
  node->runAction(mark("entered"));
  tick(0);
  EXPECT_EQ(joinedLog(), "");
  // An action run on a node that has not entered is held paused; entering releases it, so it first
  // runs in tick 2.
  node->onEnter();
  tick(0);
  EXPECT_EQ(joinedLog(), "entered@2");
  node->onExit();
}

TEST_F(ActionManagerTest, RunningActionIsNotAddedTwice) {
  RefPtr<Node> a = Node::create(), b = Node::create();
  std::string warning;
  setLogHook([&](LogLevel level, std::string_view tag, std::string_view message) {
    if (level == LogLevel::Warning && tag == "ActionManager") warning = std::string(message);
  });
  Action* once = run(a.get(), mark("once"));
  run(b.get(), once);
  manager().addAction(nullptr, a.get(), false);
  // The hook captures a local string by reference, so it has to be taken out before the test
  // returns.
  setLogHook({});
  EXPECT_NE(warning, "");
  EXPECT_EQ(manager().numberOfRunningActionsInTarget(b.get()), 0u);
  tick(0);
  EXPECT_EQ(joinedLog(), "once@1");
}

TEST_F(ActionManagerTest, FinishedActionCanBeRunAgain) {
  RefPtr<Node> node = Node::create();
  // The RefPtr keeps the move alive after the manager lets go of it. The move is relative, so the
  // second run goes from 10 to 20.
  RefPtr<Action> move = MoveBy::create(0.5f, Vec2(10, 0));
  run(node.get(), move.get());
  tick(0.5f);
  EXPECT_EQ(manager().numberOfRunningActionsInTarget(node.get()), 0u);
  run(node.get(), move.get());
  tick(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 20);
}

TEST_F(ActionManagerTest, RemoveAllActionsStopsEverythingAndReleasesTheNodes) {
  Node* node = Node::create();
  WeakRef<Node> watched(node);
  run(node, RepeatForever::create(MoveBy::create(1, Vec2(1, 0))));
  AutoreleasePool::shared().drain();
  ASSERT_NE(watched.get(), nullptr) << "the manager keeps a node with actions alive";
  manager().removeAllActions();
  // No drain is needed here: the pool is already empty and the manager held the last reference.
  EXPECT_EQ(watched.get(), nullptr);
}

TEST_F(ActionManagerTest, OneSecondAtSixtyFramesPerSecondEndsOnTheSixtiethFrame) {
  const struct {
    float seconds;
    float dt;
    int frames;
  } cases[] = {{1, 1.0f / 60, 60}, {80, 1.0f / 60, 4800}, {1, 0.1f, 10}, {0.7f, 0.1f, 7}, {2, 1.0f / 30, 60}};
  for (const auto& c : cases) {
    RefPtr<Node> node = Node::create();
    run(node.get(), MoveTo::create(c.seconds, Vec2(1, 0)));
    tick(c.dt, c.frames - 1);
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(node.get()), 1u) << c.seconds << " s";
    tick(c.dt);
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(node.get()), 0u) << c.seconds << " s";
    EXPECT_FLOAT_EQ(node->getPositionX(), 1);
  }
}

// Logs a name at every step and never ends.
class NamedStep : public Action {
 public:
  static NamedStep* create(std::vector<std::string>& log, std::string name) {
    auto* step = new NamedStep(log, std::move(name));
    step->autorelease();
    return step;
  }
  void step(float) override { log_.push_back(name_); }
  // Keeps the action on its node until it is removed, so a running node writes one line in each
  // update.
  bool isDone() const override { return false; }
  Action* clone() const override { return create(log_, name_); }

 private:
  NamedStep(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  // Held by reference and shared with clones, so the vector must outlive the action; the test
  // passes the fixture's own log.
  std::vector<std::string>& log_;
  std::string name_;
};

// Many rounds of stopping and starting (freed entries are reused and the
// order closes its gaps) against a plain model: nodes in the order they got
// their first action since they last had none.
TEST_F(ActionManagerTest, NodeOrderHoldsOverManyStopAndRunRounds) {
  std::vector<RefPtr<Node>> nodes;
  for (int i = 0; i < 30; ++i) nodes.push_back(Node::create());
  std::vector<size_t> running;  // node indices, in stepping order
  // Plain pointers that own nothing: an entry is read only while its node is in running, when the
  // manager still holds the action.
  std::vector<Action*> actionOf(nodes.size(), nullptr);
  // A fixed seed makes every run go through the same changes, so a failing round can be repeated.
  std::mt19937 random(25);
  for (int round = 0; round < 80; ++round) {
    for (int change = 0; change < 5; ++change) {
      const size_t i = random() % nodes.size();
      const bool isRunning = std::find(running.begin(), running.end(), i) != running.end();
      // A node has at most one action here, so both ways of stopping leave it with none. When it
      // starts again, it goes to the end of the model's order.
      if (!isRunning) {
        actionOf[i] = run(nodes[i].get(), NamedStep::create(log_, "n" + std::to_string(i)));
        running.push_back(i);
      } else if (random() % 2 == 0) {
        manager().removeAllActionsFromTarget(nodes[i].get());
        std::erase(running, i);
      } else {
        manager().removeAction(actionOf[i]);
        std::erase(running, i);
      }
    }
    tick(0);  // what was just added first steps in the next update
    // Drops the lines of the first update, so that the comparison covers exactly one step of each
    // running node.
    log_.clear();
    tick(0);
    std::vector<std::string> expected;
    for (size_t i : running) expected.push_back("n" + std::to_string(i));
    ASSERT_EQ(log_, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace engine::testing
