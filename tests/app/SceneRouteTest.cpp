/*
 * Checks which way a scene change takes: straight to the room on a fast device, or through the
 * loading scene on a slow one. The loading scene is the real one, while the rooms are empty scenes
 * carrying their number as a tag, so the running scene can be told by its tag. Route and scroll
 * travel in the globals g_middleNextScene and g_streetScrollPos, which the fixture sets before
 * each test and restores afterwards.
 */
#include <gtest/gtest.h>

#include "scenes/common/GameState.h"
#include "app/Middle.h"
#include "scenes/common/SceneRoute.h"
#include "engine/base/Log.h"
#include "engine/platform/BridgeActions.h"
#include "engine/scene/Scene.h"
#include "toolkit/ToolkitTest.h"

namespace {

// Stand-ins for rooms: scenes tagged with their number.
template <int N>
engine::Scene* makeRoom() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(N);
  return scene;
}

class SceneRouteTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // Only these three numbers get a factory; the last test relies on the make-up and show scenes
    // having none.
    registerSceneFactory(SCENE_LOADING, &Middle::scene);
    registerSceneFactory(SCENE_STREET, &makeRoom<SCENE_STREET>);
    registerSceneFactory(SCENE_SPA, &makeRoom<SCENE_SPA>);
    engine::Director::shared().runWithScene(engine::Scene::create());
    g_middleNextScene = 9;
    // Any value but -1 would do: it shows whether the loading scene has cleared the scroll.
    g_streetScrollPos = 250;
  }
  void TearDown() override {
    for (int n = 0; n <= SCENE_LAST; ++n) registerSceneFactory(n, nullptr);
    g_streetScrollPos = -1;
    g_middleNextScene = 9;
    ToolkitTest::TearDown();
  }
  void deviceIs(const char* type) {
    bridge.textAnswers[engine::bridge::DEVICE_TYPE] = type;
    // The device type is cached, so a new answer counts only after the cache is dropped.
    KQUtils::resetDeviceCache();
  }
  int runningTag() { return engine::Director::shared().getRunningScene()->getTag(); }
  bool onLoadingScene() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    return scene && !scene->getChildren().empty() && dynamic_cast<Middle*>(scene->getChildren()[0].get());
  }
};

TEST_F(SceneRouteTest, AFastDeviceGoesStraightToTheRoomAndKeepsTheStreetScroll) {
  deviceIs("Desktop");
  gotoStreet();
  runFor(0.6f);
  EXPECT_EQ(runningTag(), SCENE_STREET);
  EXPECT_EQ(g_streetScrollPos, 250) << "no loading scene cleared it";
}

TEST_F(SceneRouteTest, ASlowDeviceGoesThroughTheLoadingScene) {
  deviceIs("Android 12");
  // A different target on purpose, to show that gotoStreet overwrites it.
  g_middleNextScene = SCENE_SPA;
  gotoStreet();  // always sets the street first
  EXPECT_EQ(g_middleNextScene, SCENE_STREET);
  runFor(0.6f);
  EXPECT_TRUE(onLoadingScene());
  EXPECT_EQ(g_streetScrollPos, -1) << "the loading scene starts the street from its opening scroll";
  // The first 0.6 seconds cover the fade to the loading scene and these the fade on to the room;
  // the 1.2 seconds further down cover both at once.
  runFor(0.6f);
  EXPECT_EQ(runningTag(), SCENE_STREET);

  gotoScene(SCENE_SPA);
  runFor(1.2f);
  EXPECT_EQ(runningTag(), SCENE_SPA);
}

TEST_F(SceneRouteTest, TheLoadingSceneWaitsOneActionStepAfterItsFade) {
  std::vector<std::string> lines;
  engine::setLogHook([&](engine::LogLevel, std::string_view tag, std::string_view message) {
    lines.push_back(std::string(tag) + ": " + std::string(message));
  });
  engine::Director::shared().replaceScene(Middle::scene(), 0);
  nextFrame();  // the switch: the loading scene has entered
  EXPECT_TRUE(onLoadingScene());
  nextFrame();  // the call-function step starts the fade to the street
  EXPECT_TRUE(engine::Director::shared().isInTransition());
  // The hook writes to a local vector, so it is removed before the vector goes.
  engine::setLogHook({});
  bool logged = false;
  for (const std::string& line : lines) logged |= line == "KQUtils: gotoNextScene: removeUnusedTextures...";
  EXPECT_TRUE(logged);
}

TEST_F(SceneRouteTest, AnUnknownSceneLeavesThePlayerOnTheLoadingPicture) {
  // Numbers 0 and 42 name no room here, and the other two are scenes without a factory; all four
  // must end alike.
  for (int number : {0, int(SCENE_MAKE_UP), int(SCENE_SHOW), 42}) {
    g_middleNextScene = number;
    engine::Director::shared().replaceScene(Middle::scene(), 0);
    runFor(1.0f);
    EXPECT_TRUE(onLoadingScene()) << number;
    EXPECT_FALSE(engine::Director::shared().isInTransition()) << number;
  }
  deviceIs("Desktop");
  gotoScene(SCENE_SHOW);  // a fast device stays where it is
  runFor(0.6f);
  EXPECT_TRUE(onLoadingScene());
}

}  // namespace
