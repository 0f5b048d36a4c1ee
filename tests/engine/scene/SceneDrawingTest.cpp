// Scenes drawn for real on the headless GL context: layer colours, drawing
// order, the fade through black, and the order of one frame's steps.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/actions/CallFunc.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/GradientLayer.h"
#include "support/HeadlessGL.h"

namespace engine {
namespace {

using test::kFrame;
using test::Log;
using testsupport::pixelNear;
using testsupport::readPixel;

constexpr Color4B kRed(255, 0, 0, 255);
constexpr Color4B kGreen(0, 255, 0, 255);
constexpr Color4B kBlack(0, 0, 0, 255);

class SceneDrawing : public testsupport::HeadlessGLTest {
 protected:
  void SetUp() override {
    HeadlessGLTest::SetUp();
    if (HasFatalFailure()) return;
    director.purge();
    director.setFrameSize(Size(SURFACE, SURFACE));
    director.setRenderer(renderer_.get());
  }
  void TearDown() override {
    director.setRenderer(nullptr);
    director.purge();
    director.setFrameSize(Director::DESIGN_SIZE);
    HeadlessGLTest::TearDown();
  }
  // One frame; the pixels stay in the back buffer for reading.
  void frames(int count) {
    for (int i = 0; i < count; ++i) director.mainLoop(kFrame);
  }
  // The middle of the surface.
  static Color4B centre() { return readPixel(SURFACE / 2, SURFACE / 2); }

  Director& director = Director::shared();
  Log log;
};

Scene* sceneOf(Color4B colour) {
  Scene* scene = Scene::create();
  scene->addChild(ColorLayer::create(colour));
  return scene;
}

TEST_F(SceneDrawing, AColourLayerFillsTheWindowWithItsOpacity) {
  Scene* scene = Scene::create();
  ColorLayer* layer = ColorLayer::create(Color4B(255, 255, 255, 128));
  scene->addChild(layer);
  director.runWithScene(scene);
  frames(1);
  EXPECT_TRUE(pixelNear(centre(), Color4B(128, 128, 128, 255)));
  EXPECT_EQ(layer->getContentSize(), Director::DESIGN_SIZE);

  layer->setOpacity(0);
  frames(1);
  EXPECT_TRUE(pixelNear(centre(), kBlack));
}

TEST_F(SceneDrawing, ChildrenBelowZeroDrawBeforeTheirParentsContent) {
  Scene* scene = Scene::create();
  ColorLayer* parent = ColorLayer::create(kRed);
  ColorLayer* child = ColorLayer::create(kGreen);
  parent->addChild(child, -1);
  scene->addChild(parent);
  director.runWithScene(scene);
  frames(1);
  EXPECT_TRUE(pixelNear(centre(), kRed));
  child->setZOrder(0);
  frames(1);
  EXPECT_TRUE(pixelNear(centre(), kGreen));
  child->setVisible(false);
  frames(1);
  EXPECT_TRUE(pixelNear(centre(), kRed));
}

TEST_F(SceneDrawing, AGradientRunsFromItsStartAlongItsVector) {
  Scene* scene = Scene::create();
  // (0, -1): the start colour at the top.
  GradientLayer* layer = GradientLayer::create(kRed, Color4B(0, 0, 255, 255), Vec2(0, -1));
  ASSERT_NE(layer, nullptr);
  scene->addChild(layer);
  director.runWithScene(scene);
  frames(1);
  // The 64 x 64 frame shows the middle 768 x 768 of the 1024-high window.
  const Color4B top = readPixel(SURFACE / 2, SURFACE - 1);
  const Color4B bottom = readPixel(SURFACE / 2, 0);
  EXPECT_GT(top.r, 200);
  EXPECT_LT(top.b, 55);
  EXPECT_LT(bottom.r, 55);
  EXPECT_GT(bottom.b, 200);
  EXPECT_TRUE(pixelNear(centre(), Color4B(128, 0, 128, 255), 8));

  EXPECT_EQ(layer->colorAt(Vec2(0, 1024)), kRed);
  EXPECT_EQ(layer->colorAt(Vec2(0, 0)), Color4B(0, 0, 255, 255));
  layer->setVector(Vec2(1, 0));
  EXPECT_EQ(layer->colorAt(Vec2(0, 512)), kRed);
  layer->setVector(Vec2(0, 0));  // ignored
  EXPECT_EQ(layer->getVector(), Vec2(1, 0));
}

TEST_F(SceneDrawing, TheFadeDarkensTheOldSceneThenUncoversTheNew) {
  director.runWithScene(sceneOf(kRed));
  frames(1);
  EXPECT_TRUE(pixelNear(centre(), kRed));
  director.replaceScene(sceneOf(kGreen), 1.0f);
  frames(1);  // the fade begins: still all red
  EXPECT_TRUE(pixelNear(centre(), kRed));
  frames(15);  // a quarter through: half black over red
  EXPECT_TRUE(pixelNear(centre(), Color4B(128, 0, 0, 255), 3));
  frames(15);  // half way: black
  EXPECT_TRUE(pixelNear(centre(), kBlack, 3));
  frames(15);  // three quarters: half black over green
  EXPECT_TRUE(pixelNear(centre(), Color4B(0, 128, 0, 255), 3));
  frames(15);
  EXPECT_FALSE(director.isInTransition());
  EXPECT_TRUE(pixelNear(centre(), kGreen));
}

// Logs what each step of a frame does to it.
struct Stepper : test::LoggingNode {
  void draw(Renderer&, const AffineTransform&) override { logTo->push_back("draw"); }
  void act() { logTo->push_back("action"); }
  Log* logTo = nullptr;
};

// Logs its own end, to see when the autorelease pool lets it go.
struct Loose : Ref {
  Log* logTo = nullptr;
  ~Loose() override { logTo->push_back("drained"); }
};

TEST_F(SceneDrawing, AFrameRunsActionsUpdatesTimersSwitchDrawThenDrain) {
  RefPtr<test::LoggingScene> first(test::LoggingScene::make(log, "first"));
  director.runWithScene(first.get());
  frames(1);
  auto* stepper = createDefault<Stepper>();
  stepper->logTo = &log;
  test::LoggingScene* second = test::LoggingScene::make(log, "second");
  second->addChild(stepper);
  first->schedule(Handler<void(float)>(first.get(), &test::LoggingScene::tick));
  first->scheduleUpdate();
  first->runAction(CallFunc::create(stepper, &Stepper::act));
  director.replaceScene(second);
  auto* loose = new Loose();
  loose->logTo = &log;
  loose->autorelease();
  log.clear();
  frames(1);
  EXPECT_EQ(log, (Log{"action", "first update", "first tick", "first exit", "first cleanup",
                      "second enter", "second finish", "draw", "drained"}));
}

}  // namespace
}  // namespace engine
