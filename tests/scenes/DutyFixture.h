// A fixture for the daily duties: the generated asset pack on the headless
// GL context, the effect catalogue, a fake calendar, and stand-in scenes
// registered for the numbers a duty leads to, so a test sees where the
// player was sent.
#pragma once

#include "engine/files/UserDefaults.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/SceneRoute.h"
#include "toolkit/ToolkitGLTest.h"

class DutyFixture : public ToolkitGLTest {
 protected:
  static constexpr int kLeadsTo[] = {SCENE_TITLE, SCENE_LOADING, SCENE_SPA,     SCENE_MAKE_UP, SCENE_DRESS_UP,
                                     SCENE_SHOW,  SCENE_STREET,  SCENE_BOYFRIEND, SCENE_GAME001, SCENE_GAME002,
                                     SCENE_GAME003, SCENE_GAME004};

  void SetUp() override {
    ToolkitGLTest::SetUp();
    engine::FileUtils::shared().setSearchPaths({VELMORA_ASSET_DIR});
    Common::resetState();
    Common::loadEffect();
    standInScenes();
    resetGlobals();
    setDay(1);
  }
  void TearDown() override {
    for (int number : kLeadsTo) registerSceneFactory(number, nullptr);
    resetGlobals();
    Common::resetState();
    ToolkitGLTest::TearDown();
  }
  // Registers a tagged empty scene for every number (a test may replace some).
  void standInScenes() {
    registerSceneFactory(SCENE_TITLE, &standIn<SCENE_TITLE>);
    registerSceneFactory(SCENE_LOADING, &standIn<SCENE_LOADING>);
    registerSceneFactory(SCENE_SPA, &standIn<SCENE_SPA>);
    registerSceneFactory(SCENE_MAKE_UP, &standIn<SCENE_MAKE_UP>);
    registerSceneFactory(SCENE_DRESS_UP, &standIn<SCENE_DRESS_UP>);
    registerSceneFactory(SCENE_SHOW, &standIn<SCENE_SHOW>);
    registerSceneFactory(SCENE_STREET, &standIn<SCENE_STREET>);
    registerSceneFactory(SCENE_BOYFRIEND, &standIn<SCENE_BOYFRIEND>);
    registerSceneFactory(SCENE_GAME001, &standIn<SCENE_GAME001>);
    registerSceneFactory(SCENE_GAME002, &standIn<SCENE_GAME002>);
    registerSceneFactory(SCENE_GAME003, &standIn<SCENE_GAME003>);
    registerSceneFactory(SCENE_GAME004, &standIn<SCENE_GAME004>);
  }
  template <int N>
  static engine::Scene* standIn() {
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(kStandInTag + N);
    return scene;
  }
  // The stand-in scene number the player is on after the fade, or -1.
  int sceneReached() {
    runFor(1);
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    return scene && scene->getTag() >= kStandInTag ? scene->getTag() - kStandInTag : -1;
  }
  static void resetGlobals() {
    g_flagDutySalonBool = false;
    g_flagWinPicShow = false;
    g_flagFirstEnter = true;
    g_flagShow = 0;
    g_middleNextScene = SCENE_STREET;
  }
  // Day `day` of January 2026, at noon.
  void setDay(int day, int hour = 12) { clock.setLocalDateTime({2026, 1, day, hour, 0, 0}); }
  engine::UserDefaults& store() { return engine::UserDefaults::shared(); }
  // The world centre of a node.
  static engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
  }

  static constexpr int kStandInTag = 7000;
};
