/*
 * Keeps a table of factory functions indexed by scene number and opens scenes through it.
 * gotoScene() decides between the direct way and the loading scene, and both end in
 * showSceneNumber(), which builds the scene and starts the fade only if there is one.
 */
#include "scenes/common/SceneRoute.h"

#include "engine/base/Log.h"
#include "engine/particles/ParticleDefinitionCache.h"
#include "engine/texture/TextureCache.h"
#include "scenes/common/GameState.h"
#include "toolkit/KQUtils.h"

namespace {
// Fifteen slots, 0 to 14, all null at first; 2 to 4 have no name in SceneNumber.
SceneFactory s_factories[SCENE_LAST + 1] = {};
}  // namespace

void registerSceneFactory(int number, SceneFactory factory) {
  if (number < 0 || number > SCENE_LAST) return;
  s_factories[number] = factory;
}

SceneFactory sceneFactory(int number) { return number >= 0 && number <= SCENE_LAST ? s_factories[number] : nullptr; }

engine::Scene* createScene(int number) {
  SceneFactory factory = sceneFactory(number);
  engine::Scene* scene = factory ? factory() : nullptr;
  if (!scene) engine::logWarning("KQUtils", "%s: %s %d", "createScene", "no such scene:", number);
  return scene;
}

void purgeUnusedTextures(const char* operation) {
  if (operation) engine::logDebug("KQUtils", "%s: %s", operation, "removeUnusedTextures...");
  engine::ParticleDefinitionCache::shared().removeAllDefinitions();
  engine::TextureCache::shared().removeUnusedTextures();
}

void showSceneNumber(int number) {
  if (engine::Scene* scene = createScene(number)) KQUtils::showScene(scene, SCENE_FADE_SECONDS);
}

void gotoScene(int number) {
  if (KQUtils::isLowPerformanceDevice()) {
    g_middleNextScene = number;
    showSceneNumber(SCENE_LOADING);
    return;
  }
  showSceneNumber(number);
}

void gotoStreet() {
  // gotoScene() stores the number only on low-performance devices, so elsewhere an older target
  // would stay behind.
  g_middleNextScene = SCENE_STREET;
  gotoScene(SCENE_STREET);
}
