/*
 * Steps the shared Director frame by frame and compares a log of scene and node events with the
 * exact order expected. A replacement is only noted when it is asked for; the switch, or the start
 * of a fade, comes in a later frame, after that frame's timers. Objects made by the test also sit
 * in the autorelease pool until a frame ends, which decides where their "dead" entries fall. The
 * geometry and settings tests at the end work on the same Director and put its frame size and
 * interval back themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneTestSupport.h"
#include "engine/actions/DelayTime.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"

namespace engine {
namespace {

using test::kFrame;
using test::Log;
using test::LoggingNode;
using test::LoggingScene;

class DirectorScenes : public test::DirectorTest {
 protected:
  Director& director = Director::shared();
};

TEST_F(DirectorScenes, TheFirstSceneEntersAndFinishesAtOnce) {
  LoggingScene* scene = LoggingScene::make(log, "first");
  director.runWithScene(scene);
  EXPECT_EQ(log, (Log{"first enter", "first finish"}));
  EXPECT_EQ(director.getRunningScene(), scene);
  EXPECT_EQ(scene->getContentSize(), Director::DESIGN_SIZE);
}

TEST_F(DirectorScenes, ADirectReplacementWaitsForTheSwitchPoint) {
  director.runWithScene(LoggingScene::make(log, "old"));
  frames(1);
  director.replaceScene(LoggingScene::make(log, "new"));
  EXPECT_TRUE(director.hasPendingScene());
  log.clear();
  // The old scene's timers still run in this frame; the switch follows them.
  LoggingNode* ticker = LoggingNode::make(log, "ticker");
  director.getRunningScene()->addChild(ticker);
  // A delay of zero makes the timer due in the next frame, the same one that performs the switch.
  ticker->scheduleOnce(Handler<void(float)>(ticker, &LoggingNode::tick), 0);
  log.clear();
  frames(1);
  // The ticker was made in this frame: the pool lets it go at the frame's end.
  EXPECT_EQ(log, (Log{"ticker tick", "old exit", "ticker exit", "old cleanup", "ticker cleanup",
                      "old dead", "new enter", "new finish", "ticker dead"}));
  EXPECT_FALSE(director.hasPendingScene());
  // The frame that switches scenes counts like any other: one before the replacement and one for
  // it.
  EXPECT_EQ(director.getFrameCount(), 2u);
}

TEST_F(DirectorScenes, AFadeReleasesTheOldSceneBeforeTheNewOneFinishes) {
  director.runWithScene(LoggingScene::make(log, "old"));
  frames(1);
  director.replaceScene(LoggingScene::make(log, "new"), 0.5f);
  log.clear();
  frames(1);
  // The new scene enters at the start of the fade; the old one stays in charge.
  EXPECT_EQ(log, (Log{"new enter"}));
  EXPECT_TRUE(director.isInTransition());
  // The director reports a running scene in the middle of a fade too, so callers need not handle
  // null there.
  ASSERT_NE(director.getRunningScene(), nullptr);

  log.clear();
  frames(29);  // 0.5 s at 60 frames per second, less the frame that began the fade
  EXPECT_TRUE(director.isInTransition());
  EXPECT_TRUE(log.empty());
  frames(1);
  EXPECT_EQ(log, (Log{"old exit", "old cleanup", "old dead", "new finish"}));
  EXPECT_FALSE(director.isInTransition());
}

// Claims every touch it is offered.
struct TouchLayer : Layer {
  int began = 0;
  int cancelled = 0;
  // The comma operator counts the touch and then returns true, which claims it. Only a claimed
  // touch can later be reported as cancelled.
  bool touchBegan(const Touch&) override { return ++began, true; }
  void touchCancelled(const Touch&) override { ++cancelled; }
};

TEST_F(DirectorScenes, TouchesAreOffDuringAFade) {
  Scene* first = Scene::create();
  TouchLayer* layer = createDefault<TouchLayer>();
  layer->setTouchEnabled(true);
  first->addChild(layer);
  director.runWithScene(first);
  // The old scene is released when the fade ends, and the layer with it. This reference keeps the
  // counters and the pointer passed to isRegistered valid.
  RefPtr<TouchLayer> keep(layer);
  TouchDispatcher& touches = director.getTouchDispatcher();
  touches.handleTouchBegan(1, Vec2(5, 5));
  EXPECT_EQ(layer->began, 1);

  director.replaceScene(Scene::create(), 0.2f);
  frames(1);
  EXPECT_EQ(layer->cancelled, 1);  // the claim in progress is cancelled
  touches.handleTouchBegan(2, Vec2(5, 5));
  // The second touch never reaches the layer, so the count stays at one.
  EXPECT_EQ(layer->began, 1);
  // 0.2 s is 12 frames at 60 per second; the frame that began the fade has already run.
  frames(12);
  EXPECT_FALSE(director.isInTransition());
  EXPECT_TRUE(touches.isDispatchEnabled());
  EXPECT_FALSE(touches.isRegistered(layer));  // it left with its scene
}

TEST_F(DirectorScenes, AReplacementAskedForDuringAFadeFollowsIt) {
  director.runWithScene(LoggingScene::make(log, "a"));
  director.replaceScene(LoggingScene::make(log, "b"), 0.1f);
  // One frame starts the fade and one advances it, so the next request arrives while a and b are
  // both alive.
  frames(2);
  director.replaceScene(LoggingScene::make(log, "c"));
  log.clear();
  // The fade lasts 6 frames after the one that started it, 7 in all; two have run, so these five
  // finish it. Scene c is still pending then and needs a frame of its own.
  frames(5);
  EXPECT_EQ(log, (Log{"a exit", "a cleanup", "a dead", "b finish"}));
  EXPECT_TRUE(director.hasPendingScene());
  log.clear();
  frames(1);
  EXPECT_EQ(log, (Log{"b exit", "b cleanup", "b dead", "c enter", "c finish"}));
}

TEST_F(DirectorScenes, APendingSceneDisplacedBeforeItRunsIsCleanedUpAndDies) {
  director.runWithScene(LoggingScene::make(log, "a"));
  LoggingScene* first = LoggingScene::make(log, "b");
  // Its building started an action, which holds its target while it runs.
  first->runAction(DelayTime::create(10));
  director.replaceScene(first);
  director.replaceScene(first);  // the same scene again stays pending as it is
  // Asking for the same scene twice must not clean it up, or the action would be gone by now.
  EXPECT_EQ(first->numberOfRunningActions(), 1u);
  log.clear();
  director.replaceScene(LoggingScene::make(log, "c"));
  frames(1);
  // Scene b never entered, so it gets a cleanup but no exit. That cleanup drops the action and its
  // hold on b. No frame has ended since a and b were made, so the pool keeps both until this one
  // does, and they die after c has finished entering.
  EXPECT_EQ(log, (Log{"b cleanup", "a exit", "a cleanup", "c enter", "c finish", "a dead", "b dead"}));
}

TEST_F(DirectorScenes, ThePausedLoopNeitherTicksNorSwitches) {
  LoggingScene* scene = LoggingScene::make(log, "s");
  director.runWithScene(scene);
  scene->scheduleUpdate();
  director.replaceScene(LoggingScene::make(log, "next"));
  director.pause();
  log.clear();
  frames(3);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(director.hasPendingScene());
  // Paused frames do not count either.
  EXPECT_EQ(director.getFrameCount(), 0u);
  director.resume();
  frames(1);
  // The pool has let go of s by now, so s dies during the switch, before the next scene enters.
  EXPECT_EQ(log, (Log{"s update", "s exit", "s cleanup", "s dead", "next enter", "next finish"}));
}

TEST_F(DirectorScenes, EndOnlyRaisesTheQuitFlag) {
  director.runWithScene(Scene::create());
  director.end();
  EXPECT_TRUE(director.isQuitRequested());
  frames(1);
  // Nothing is torn down by end(): the scene survives the following frame.
  EXPECT_NE(director.getRunningScene(), nullptr);
}

TEST_F(DirectorScenes, PurgeExitsEveryScene) {
  director.runWithScene(LoggingScene::make(log, "old"));
  director.replaceScene(LoggingScene::make(log, "new"), 1.0f);
  // With a fade of one second these two frames leave it unfinished, so purge finds an outgoing, an
  // incoming and a pending scene.
  frames(2);
  director.replaceScene(LoggingScene::make(log, "pending"));
  log.clear();
  director.purge();
  // The incoming scene goes first, then the outgoing one. The pending scene never entered, so it
  // has no exit to log. No frame runs after the purge, so the pool's hold on that scene is dropped
  // within the call.
  EXPECT_EQ(log, (Log{"new exit", "new cleanup", "new dead", "old exit", "old cleanup", "old dead",
                      "pending dead"}));
  EXPECT_EQ(director.getRunningScene(), nullptr);
  EXPECT_FALSE(director.isInTransition());
  EXPECT_FALSE(director.hasPendingScene());
}

TEST_F(DirectorScenes, ObjectsNobodyRetainedDieAtTheEndOfTheFrame) {
  WeakRef<Node> loose(Node::create());
  RefPtr<Node> kept(Node::create());
  frames(1);
  EXPECT_FALSE(loose.get());
  // The RefPtr's own reference is the one left once the pool has dropped its share.
  EXPECT_EQ(kept->referenceCount(), 1);
}

// The scale is the larger of frame width / 768 and frame height / 1024, so the design covers the
// frame with no border. For 720 x 1280 these are 0.9375 and 1.25, and 1.25 is used. The viewport
// is then 768 * 1.25 = 960 wide and starts at (720 - 960) / 2 = -120.
struct GeometryCase {
  Size frame;
  float scale;
  Rect viewport;
  Size visible;
  // Lower-left corner of the visible part in design units: 120 hidden pixels / 1.25 = 96 in the
  // tall case.
  Vec2 origin;
};

// Built on a plain gtest fixture, so no shared set-up or teardown puts the Director back between
// cases.
class DirectorGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(DirectorGeometry, NoBorderFillsTheFrame) {
  const GeometryCase& c = GetParam();
  Director& director = Director::shared();
  director.setFrameSize(c.frame);
  EXPECT_FLOAT_EQ(director.getScaleX(), c.scale);
  EXPECT_FLOAT_EQ(director.getScaleY(), c.scale);
  EXPECT_EQ(director.getViewport(), c.viewport);
  EXPECT_NEAR(director.getVisibleSize().width, c.visible.width, 1e-3f);
  EXPECT_NEAR(director.getVisibleSize().height, c.visible.height, 1e-3f);
  EXPECT_NEAR(director.getVisibleOrigin().x, c.origin.x, 1e-3f);
  EXPECT_NEAR(director.getVisibleOrigin().y, c.origin.y, 1e-3f);
  EXPECT_EQ(director.getWinSize(), Director::DESIGN_SIZE);
  // Later tests share this Director, and BadFramesAndIntervalsAreIgnored expects to find this
  // frame size.
  director.setFrameSize(Size(768, 1024));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DirectorGeometry,
    ::testing::Values(GeometryCase{{768, 1024}, 1, {0, 0, 768, 1024}, {768, 1024}, {0, 0}},
                      // Taller than the design: the sides are cut, width 720 / 1.25 = 576.
                      GeometryCase{{720, 1280}, 1.25f, {-120, 0, 960, 1280}, {576, 1024}, {96, 0}},
                      GeometryCase{{1536, 2048}, 2, {0, 0, 1536, 2048}, {768, 1024}, {0, 0}}));

TEST(DirectorSettings, BadFramesAndIntervalsAreIgnored) {
  Director& director = Director::shared();
  // One zero side is enough to have the size refused; the earlier frame stays in force.
  director.setFrameSize(Size(0, 100));
  EXPECT_EQ(director.getViewGeometry().frameSize, Size(768, 1024));
  director.setAnimationInterval(-1);
  EXPECT_FLOAT_EQ(director.getAnimationInterval(), Director::DEFAULT_FRAME_INTERVAL);
  director.setAnimationInterval(1.0f / 30);
  EXPECT_FLOAT_EQ(director.getAnimationInterval(), 1.0f / 30);
  director.setAnimationInterval(Director::DEFAULT_FRAME_INTERVAL);
}

}  // namespace
}  // namespace engine
