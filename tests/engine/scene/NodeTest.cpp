/*
 * Covers the node tree: coordinate conversion, child order, ownership, opacity, and the enter,
 * exit and cleanup notifications with the timers and actions that depend on them. The first tests
 * need no running scene and work on loose trees; the NodeLifeCycle tests run a scene in the shared
 * Director and step it with frames(). Many expectations rest on who still owns a node: the
 * autorelease pool holds a new one until it is drained, so tests either drain it, to make the tree
 * the sole owner, or keep a RefPtr. Timers and actions progress only while their node is running
 * and not paused, whatever order those two conditions arise in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/actions/DelayTime.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

using test::DirectorTest;
using test::kFrame;
using test::Log;
using test::LoggingNode;
using test::LoggingScene;

// Rotation goes through float sines and cosines, so exact comparison would fail on rounding alone.
void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void expectNear(const Rect& actual, const Rect& expected) {
  expectNear(actual.origin, expected.origin);
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

// A 100 x 50 node at (200, 300).
struct TransformCase {
  // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  Vec2 anchor;
  bool ignoreAnchor;
  float rotation;
  float scaleX, scaleY;
  // Checked in both directions: this point must map to parentPoint, and parentPoint back to it.
  Vec2 nodePoint;
  Vec2 parentPoint;
  Rect boundingBox;
};

class NodeTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransform, MapsNodePointsAndTheBoundingBoxIntoTheParent) {
  const TransformCase& c = GetParam();
  RefPtr<Node> node(Node::create());
  node->setContentSize(Size(100, 50));
  node->setPosition(200, 300);
  node->setAnchorPoint(c.anchor);
  node->ignoreAnchorPointForPosition(c.ignoreAnchor);
  node->setRotation(c.rotation);
  node->setScale(c.scaleX, c.scaleY);
  // The node has no parent, so its world space and its parent's space are the same here.
  expectNear(node->convertToWorldSpace(c.nodePoint), c.parentPoint);
  expectNear(node->convertToNodeSpace(c.parentPoint), c.nodePoint);
  expectNear(node->getBoundingBox(), c.boundingBox);
}

// For the clockwise case the anchor lies at (50, 25) in the node, so (100, 25) is (50, 0) away
// from it. A quarter turn clockwise makes that (0, -50), and adding the position (200, 300) gives
// (200, 250). With the anchor ignored, the pivot moves to (250, 325) and the same offset gives
// (250, 275). In the last case the pivot is the top right corner, which stays at (200, 300) while
// the doubled box grows down and left to (0, 200).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransform,
    ::testing::Values(
        TransformCase{"PlainNode", {0, 0}, false, 0, 1, 1, {0, 0}, {200, 300}, {200, 300, 100, 50}},
        TransformCase{"CentreHonoured", {0.5f, 0.5f}, false, 0, 1, 1, {0, 0}, {150, 275},
                      {150, 275, 100, 50}},
        // A layer's convention: the bottom-left sits at the position.
        TransformCase{"CentreIgnored", {0.5f, 0.5f}, true, 0, 1, 1, {0, 0}, {200, 300},
                      {200, 300, 100, 50}},
        // Clockwise: the right-hand middle of the content turns to point down.
        TransformCase{"RotatedClockwiseAboutTheAnchor", {0.5f, 0.5f}, false, 90, 1, 1, {100, 25},
                      {200, 250}, {175, 250, 50, 100}},
        // Ignored anchor: still rotates about the anchor, which lies at position + anchor.
        TransformCase{"RotatedWithTheAnchorIgnored", {0.5f, 0.5f}, true, 90, 1, 1, {100, 25},
                      {250, 275}, {225, 275, 50, 100}},
        TransformCase{"ScaledPerAxis", {0, 0}, false, 0, 2, 0.5f, {100, 50}, {400, 325},
                      {200, 300, 200, 25}},
        TransformCase{"ScaledAboutTheAnchor", {1, 1}, false, 0, 2, 2, {100, 50}, {200, 300},
                      {0, 200, 200, 100}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return std::string(info.param.name); });

TEST(NodeTest, NestedNodesConvertThroughEveryAncestor) {
  RefPtr<Node> root(Node::create());
  Node* parent = Node::create();
  Node* child = Node::create();
  root->addChild(parent);
  parent->addChild(child);
  parent->setPosition(10, 20);
  parent->setScale(2);
  parent->setContentSize(Size(50, 50));
  child->setPosition(5, 5);
  child->setContentSize(Size(4, 6));
  child->setAnchorPoint(Vec2(0.5f, 0.5f));

  // Half of the child's 4 x 6 size lies below and left of its position, so its corner is at (5 -
  // 2, 5 - 3) = (3, 2) in the parent. The parent doubles that and adds its own position.
  expectNear(child->convertToWorldSpace(Vec2(0, 0)), Vec2(10 + 2 * 3, 20 + 2 * 2));
  // The AR variants measure from the anchor point rather than the corner: 10 + 2 * 5 = 20 and 20 +
  // 2 * 5 = 30.
  expectNear(child->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(20, 30));
  expectNear(child->convertToNodeSpaceAR(Vec2(20, 30)), Vec2(0, 0));
  const Vec2 world(37.5f, -8.25f);
  expectNear(child->convertToWorldSpace(child->convertToNodeSpace(world)), world);
  // The bounding box is in the parent's space, not the world's.
  expectNear(child->getBoundingBox(), Rect(3, 2, 4, 6));
  // Moving an ancestor moves the child's world position.
  parent->setRotation(180);
  // (2, 3) is the child's anchor and lies at (5, 5) in the parent. Doubled and turned by 180
  // degrees it becomes (-10, -10), and the parent's position brings it to (0, 10).
  expectNear(child->convertToWorldSpace(Vec2(2, 3)), Vec2(0, 10));
}

TEST(NodeTest, ChildrenStaySortedByZThenArrival) {
  RefPtr<Node> parent(Node::create());
  // Returns a raw pointer. The pool is not drained in this test, so a child stays valid even after
  // its removal from the parent.
  auto named = [&](int z, int tag) {
    Node* n = Node::create();
    parent->addChild(n, z, tag);
    return n;
  };
  Node* a = named(0, 1);
  Node* b = named(-1, 2);
  Node* c = named(0, 3);
  Node* d = named(1, 4);
  Node* e = named(0, 3);
  auto order = [&] {
    std::vector<Node*> out;
    for (const RefPtr<Node>& n : parent->getChildren()) out.push_back(n.get());
    return out;
  };
  // Although e arrived last, its z of 0 places it before d; among equal z values the order of
  // arrival decides.
  EXPECT_EQ(order(), (std::vector<Node*>{b, a, c, e, d}));
  EXPECT_EQ(parent->getChildByTag(3), c);  // the first in drawing order
  EXPECT_EQ(parent->getChildByTag(9), nullptr);

  // A new z, even the same one, draws after the existing siblings of that z.
  parent->reorderChild(a, 0);
  EXPECT_EQ(order(), (std::vector<Node*>{b, c, e, a, d}));
  c->setZOrder(0);
  EXPECT_EQ(order(), (std::vector<Node*>{b, e, a, c, d}));
  e->setZOrder(-5);
  EXPECT_EQ(order(), (std::vector<Node*>{e, b, a, c, d}));
  EXPECT_EQ(e->getZOrder(), -5);

  // e now comes first of the two with tag 3.
  parent->removeChildByTag(3);
  // Only the first match goes; c carries the same tag and stays.
  EXPECT_EQ(order(), (std::vector<Node*>{b, a, c, d}));
  EXPECT_EQ(e->getParent(), nullptr);
}

TEST(NodeTest, ANodeHasOneParentAndOwnsItsChildrenAndUserObject) {
  Log log;
  RefPtr<Node> first(Node::create());
  RefPtr<Node> second(Node::create());
  LoggingNode* child = LoggingNode::make(log, "child");
  first->addChild(child);
  second->addChild(child);  // refused: it already has a parent
  EXPECT_EQ(child->getParent(), first.get());
  EXPECT_EQ(second->getChildrenCount(), 0u);
  first->addChild(nullptr);
  first->addChild(first.get());
  // Adding null and adding a node to itself are both ignored, so the one child is the logged one.
  EXPECT_EQ(first->getChildrenCount(), 1u);

  RefPtr<Node> object(Node::create());
  child->setUserObject(object.get());
  AutoreleasePool::shared().drain();
  // One reference is the test's RefPtr and the other is the child's, now that the pool has dropped
  // its own.
  EXPECT_EQ(object->referenceCount(), 2);
  EXPECT_TRUE(log.empty());  // kept by its parent
  first->removeAllChildren();
  // The child was never in a running scene, so it is cleaned up without an exit. Its death also
  // gives back the reference to the user object.
  EXPECT_EQ(log, (Log{"child cleanup", "child dead"}));
  EXPECT_EQ(object->referenceCount(), 1);
}

TEST(NodeTest, CascadedOpacityMultipliesDownTheTree) {
  // A node whose own opacity is settable, as colourable nodes are.
  struct Tinted : Node {
    uint8_t opacity = 255;
    uint8_t getOpacity() const override { return opacity; }
    void setOpacity(uint8_t o) override { opacity = o; }
  };
  RefPtr<Tinted> parent(createDefault<Tinted>());
  Tinted* child = createDefault<Tinted>();
  parent->addChild(child);
  parent->setOpacity(128);
  child->setOpacity(255);
  // The parent's 128 has no effect until cascading is switched on for the child itself.
  EXPECT_EQ(child->getDisplayedOpacity(), 255);
  child->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  child->setOpacity(128);
  // 128 * 128 / 255 is 64.25, stored as 64.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

TEST(NodeTest, LayersCarryTheirOpacityToAllTheyHold) {
  struct Tinted : Node {
    uint8_t opacity = 255;
    uint8_t getOpacity() const override { return opacity; }
    void setOpacity(uint8_t o) override { opacity = o; }
  };
  RefPtr<Layer> outer(createDefault<Layer>());
  Layer* inner = createDefault<Layer>();
  Tinted* picture = createDefault<Tinted>();
  Tinted* nested = createDefault<Tinted>();
  outer->addChild(inner);
  inner->addChild(picture);
  picture->addChild(nested);
  picture->setOpacity(128);
  EXPECT_EQ(nested->getDisplayedOpacity(), 255) << "a picture's own opacity is its alone";
  outer->setOpacity(128);
  inner->setOpacity(128);
  // 128 * 128 / 255 gives 64 for the two layers together. The picture's own 128 then brings it
  // down to 128 * 64 / 255 = 32.
  EXPECT_EQ(inner->getDisplayedOpacity(), 64);
  EXPECT_EQ(nested->getDisplayedOpacity(), 64) << "both layers, however deep";
  EXPECT_EQ(picture->getDisplayedOpacity(), 32);
  nested->setCascadeOpacityEnabled(true);
  // The layers are already contained in the picture's 32 and must not be applied again, which
  // would give about 8.
  EXPECT_EQ(nested->getDisplayedOpacity(), 32) << "cascading takes the parent's displayed opacity";
  // A colour layer's opacity is its fill's: what it holds stays as it is.
  RefPtr<ColorLayer> mask(ColorLayer::create(Color4B(0, 0, 0, 150)));
  Tinted* onMask = createDefault<Tinted>();
  mask->addChild(onMask);
  EXPECT_EQ(mask->getDisplayedOpacity(), 150);
  EXPECT_EQ(onMask->getDisplayedOpacity(), 255);
}

class NodeLifeCycle : public DirectorTest {};

TEST_F(NodeLifeCycle, NotificationsReachTheTreeParentFirst) {
  RefPtr<LoggingScene> scene(LoggingScene::make(log, "scene"));
  LoggingNode* a = LoggingNode::make(log, "a");
  a->addChild(LoggingNode::make(log, "a1"));
  scene->addChild(a);
  scene->addChild(LoggingNode::make(log, "b"));
  AutoreleasePool::shared().drain();  // the tree alone owns its nodes now
  Director::shared().runWithScene(scene.get());
  // Two full passes over the tree: everything has entered before the first node is told that
  // entering has finished.
  EXPECT_EQ(log, (Log{"scene enter", "a enter", "a1 enter", "b enter", "scene finish", "a finish",
                      "a1 finish", "b finish"}));
  EXPECT_TRUE(a->isRunning());

  log.clear();
  scene->addChild(LoggingNode::make(log, "late"));
  // A child added to a running parent gets both notifications within addChild, without waiting for
  // a frame.
  EXPECT_EQ(log, (Log{"late enter", "late finish"}));

  log.clear();
  a->removeFromParent();
  // Exit and cleanup are separate passes too. The tree was the sole owner, so a dies inside the
  // call and its pointer must not be used after it. The parent logs its death before it releases
  // its child.
  EXPECT_EQ(log, (Log{"a exit", "a1 exit", "a cleanup", "a1 cleanup", "a dead", "a1 dead"}));
}

// Removes itself from its parent while it enters.
struct Leaver : Node {
  void onEnter() override {
    // The base call comes first, so the node is already running when it takes itself out.
    Node::onEnter();
    removeFromParent();
  }
};

// Takes itself out of its parent again while it is being removed.
struct Stubborn : Node {
  int exits = 0;
  void onExit() override {
    ++exits;
    // Runs before the base onExit, so the second removal starts while the first is still under
    // way.
    removeFromParent();
    Node::onExit();
  }
};

TEST_F(NodeLifeCycle, AnExitHookThatRemovesItsNodeAgainRunsOnce) {
  Scene* scene = Scene::create();
  RefPtr<Stubborn> node(createDefault<Stubborn>());
  scene->addChild(node.get());
  Director::shared().runWithScene(scene);
  node->removeFromParent();
  // Had the inner removal been carried out in full as well, the hook would have been called again
  // and the count would be higher.
  EXPECT_EQ(node->exits, 1);
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeLifeCycle, AHookMayRemoveItsOwnNode) {
  RefPtr<LoggingScene> scene(LoggingScene::make(log, "scene"));
  WeakRef<Node> leaver(createDefault<Leaver>());
  scene->addChild(leaver.get());
  scene->addChild(LoggingNode::make(log, "after"));
  // Leaves the scene as the leaver's sole owner, so that removing itself also destroys it; the
  // weak reference then reads null.
  AutoreleasePool::shared().drain();
  Director::shared().runWithScene(scene.get());
  EXPECT_FALSE(leaver.get());
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  // The scene loses a child while it is going through its children, yet the next sibling must
  // still get both notifications.
  EXPECT_EQ(log, (Log{"scene enter", "after enter", "scene finish", "after finish"}));
}

TEST_F(NodeLifeCycle, TimersRunOnlyWhileTheNodeRunsAndStopAtCleanup) {
  LoggingScene* scene = LoggingScene::make(log, "scene");
  Director::shared().runWithScene(scene);
  log.clear();
  RefPtr<LoggingNode> node(LoggingNode::make(log, "n"));
  // Without an interval the timer fires once in each frame. It can be set before the node runs,
  // but stays paused until then.
  node->schedule(Handler<void(float)>(node.get(), &LoggingNode::tick));
  frames(2);
  EXPECT_TRUE(log.empty());  // not in the running scene yet

  scene->addChild(node.get());
  log.clear();
  frames(2);
  EXPECT_EQ(log, (Log{"n tick", "n tick"}));
  // The tick receives the length of one frame, not the time that passed while the timer was
  // paused.
  EXPECT_FLOAT_EQ(node->lastElapsed, kFrame);

  // Taken out without cleanup: paused, and it picks up again when re-added.
  node->removeFromParent(false);
  log.clear();
  frames(2);
  EXPECT_EQ(log, (Log{}));
  scene->addChild(node.get());
  log.clear();
  frames(1);
  EXPECT_EQ(log, (Log{"n tick"}));

  // With cleanup the timer is gone for good.
  node->removeFromParent(true);
  // Entering again revives only what was paused, and cleanup has removed the timer, so the two
  // frames log nothing.
  scene->addChild(node.get());
  log.clear();
  frames(2);
  EXPECT_EQ(log, (Log{}));
}

TEST_F(NodeLifeCycle, PausingANodeLeavesItsChildrenRunning) {
  LoggingScene* scene = LoggingScene::make(log, "scene");
  RefPtr<LoggingNode> parent(LoggingNode::make(log, "parent"));
  LoggingNode* child = LoggingNode::make(log, "child");
  parent->addChild(child);
  scene->addChild(parent.get());
  Director::shared().runWithScene(scene);
  parent->schedule(Handler<void(float)>(parent.get(), &LoggingNode::tick));
  child->scheduleUpdate();
  // Pauses this node's own timers and actions only; the child's update carries on.
  parent->pauseSchedulerAndActions();
  log.clear();
  frames(1);
  EXPECT_EQ(log, (Log{"child update"}));

  // A paused node stays paused across exit and enter until it is resumed.
  parent->removeFromParent(false);
  // Entering resumes the child, but the explicit pause on the parent is remembered separately and
  // still holds.
  scene->addChild(parent.get());
  log.clear();
  frames(1);
  EXPECT_EQ(log, (Log{"child update"}));
  parent->resumeSchedulerAndActions();
  log.clear();
  frames(1);
  // The child's entry comes first because updates run before timers, whatever the depth in the
  // tree.
  EXPECT_EQ(log, (Log{"child update", "parent tick"}));
}

TEST_F(NodeLifeCycle, UpdatesRunByPriorityBeforeTimers) {
  LoggingScene* scene = LoggingScene::make(log, "scene");
  LoggingNode* late = LoggingNode::make(log, "late");
  LoggingNode* early = LoggingNode::make(log, "early");
  scene->addChild(late);
  scene->addChild(early);
  Director::shared().runWithScene(scene);
  late->schedule(Handler<void(float)>(late, &LoggingNode::tick));
  late->scheduleUpdate(3);
  // Lower priorities run first, so early precedes late although it was added to the scene after
  // it.
  early->scheduleUpdate(-3);
  log.clear();
  frames(1);
  EXPECT_EQ(log, (Log{"early update", "late update", "late tick"}));
  late->unscheduleUpdate();
  // Removes the per-frame update along with any timers, whereas unscheduleUpdate above leaves
  // late's timer in place.
  early->unscheduleAllSelectors();
  log.clear();
  frames(1);
  EXPECT_EQ(log, (Log{"late tick"}));
}

TEST_F(NodeLifeCycle, ATimerWhoseHandlerTargetDiedIsSkipped) {
  LoggingScene* scene = LoggingScene::make(log, "scene");
  LoggingNode* owner = LoggingNode::make(log, "owner");
  scene->addChild(owner);
  Director::shared().runWithScene(scene);
  RefPtr<LoggingNode> other(LoggingNode::make(log, "other"));
  // The timer belongs to owner, but its handler points at another object and does not keep that
  // object alive.
  owner->schedule(Handler<void(float)>(other.get(), &LoggingNode::tick), 0.1f);
  frames(1);
  // The frame just run emptied the pool, so this drops the last reference. The log is cleared
  // afterwards to discard the death entry.
  other.reset();
  log.clear();
  // 0.1 s is 6 frames, so the timer falls due within these ten while its target is gone.
  frames(10);
  EXPECT_EQ(log, (Log{}));
}

TEST_F(NodeLifeCycle, ActionsWaitForTheNodeToRunAndFollowItsPauses) {
  LoggingScene* scene = LoggingScene::make(log, "scene");
  Director::shared().runWithScene(scene);
  RefPtr<Node> node(Node::create());
  Action* wait = node->runAction(DelayTime::create(0.1f));
  wait->setTag(7);
  EXPECT_EQ(node->getActionByTag(7), wait);
  EXPECT_EQ(node->numberOfRunningActionsByTag(7), 1u);
  // Twenty frames are over three times the action's 0.1 s, so it would have finished long ago had
  // it been advancing.
  frames(20);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);  // not running: paused

  scene->addChild(node.get());
  // Pausing right after the add replaces one reason for waiting with another: the node now runs
  // but is paused explicitly.
  node->pauseSchedulerAndActions();
  frames(20);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  node->resumeSchedulerAndActions();
  // The action needs about 6 frames; the other two allow for rounding of the frame times.
  frames(8);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST_F(NodeLifeCycle, RemovalKeepsActionsUnlessItCleansUp) {
  LoggingScene* scene = LoggingScene::make(log, "scene");
  Director::shared().runWithScene(scene);
  RefPtr<Node> node(Node::create());
  scene->addChild(node.get());
  node->runAction(DelayTime::create(10))->setTag(1);
  node->runAction(DelayTime::create(10))->setTag(2);
  node->runAction(DelayTime::create(10))->setTag(2);
  frames(1);
  node->stopActionByTag(2);
  // One call stops one action, so of the two with tag 2 the other is still there.
  EXPECT_EQ(node->numberOfRunningActionsByTag(2), 1u);
  node->removeFromParent(false);
  // The action with tag 1 and the remaining one with tag 2 are kept, paused, for a later return to
  // the scene.
  EXPECT_EQ(node->numberOfRunningActions(), 2u);
  scene->addChild(node.get());
  node->removeFromParent(true);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);

  // A cleaned-up node that has left the scene still accepts new actions.
  Action* again = node->runAction(DelayTime::create(10));
  node->stopAction(again);
  node->runAction(DelayTime::create(10));
  node->stopAllActions();
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  // Null is passed back rather than run, so a caller that chains setTag onto runAction must not
  // hand it null.
  EXPECT_EQ(node->runAction(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
