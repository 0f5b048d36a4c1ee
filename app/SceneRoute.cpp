/*
 * Keeps one factory per scene number and opens scenes through it, directly or by way of Middle. On
 * the direct path a missing scene is logged here; on the other, Middle does the lookup later.
 */
#include "app/SceneRoute.h"

#include "app/GameState.h"
#include "app/Middle.h"
#include "engine/base/Log.h"
#include "engine/texture/TextureCache.h"
#include "toolkit/KQUtils.h"

namespace {
constexpr int kLastSceneNumber = SCENE_STREET;
// Ten slots, 0 to 9: number 9 is stored, while 10 is ignored on registering and yields null on
// lookup.
SceneFactory s_factories[kLastSceneNumber + 1] = {};
}  // namespace

void registerSceneFactory(int number, SceneFactory factory) {
  if (number < 0 || number > kLastSceneNumber) return;
  s_factories[number] = factory;
}

SceneFactory sceneFactory(int number) {
  return number >= 0 && number <= kLastSceneNumber ? s_factories[number] : nullptr;
}

void purgeUnusedTextures(const char* operation) {
  if (operation) engine::logDebug("KQUtils", "%s: %s", operation, "removeUnusedTextures...");
  engine::TextureCache::shared().removeUnusedTextures();
}

void gotoScene(int number) {
  if (KQUtils::isLowPerformanceDevice()) {
    g_middleNextScene = number;
    KQUtils::showScene(Middle::scene(), SCENE_FADE_SECONDS);
    return;
  }
  SceneFactory factory = sceneFactory(number);
  engine::Scene* scene = factory ? factory() : nullptr;
  if (!scene) {
    engine::logWarning("KQUtils", "%s: %s %d", "gotoScene", "no such scene yet:", number);
    return;
  }
  KQUtils::showScene(scene, SCENE_FADE_SECONDS);
}

void gotoStreet() {
  // gotoScene sets this only on low-performance devices, so it is set here for the direct path
  // too.
  g_middleNextScene = SCENE_STREET;
  gotoScene(SCENE_STREET);
}
