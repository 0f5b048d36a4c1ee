/*
 * Puts a single picture between two scenes, so that unused textures can be dropped before the next
 * scene is built. When the incoming fade ends, an action is queued that purges, looks up
 * g_middleNextScene and fades on; that number must be set before then.
 */
#include "app/Middle.h"

#include "scenes/common/GameState.h"
#include "scenes/common/SceneFactory.h"
#include "scenes/common/SceneRoute.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"

engine::Scene* Middle::scene() { return createSceneWithLayer<Middle>(); }

bool Middle::init() {
  if (!Layer::init()) return false;
  // A street reached through here starts from its opening scroll.
  g_streetScrollPos = -1.0f;
  loading_ = KQSprite::create(LOADING_PICTURE);
  if (loading_) {
    const engine::Size window = engine::Director::shared().getWinSize();
    loading_->setPosition(window.width / 2, window.height / 2);
    addChild(loading_.get(), 0);
  }
  return true;
}

void Middle::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  // At the next action step, after the loading picture has been drawn.
  runAction(engine::CallFunc::create(this, &Middle::gotoNextScene));
}

void Middle::gotoNextScene() {
  // Purging comes before the factory call, so unused textures do not take up memory while the next
  // scene loads its own.
  purgeUnusedTextures("gotoNextScene");
  SceneFactory factory = sceneFactory(g_middleNextScene);
  engine::Scene* next = factory ? factory() : nullptr;
  if (!next) {
    engine::logDebug("KQUtils", "%s: %s %d", "gotoNextScene", "staying on the loading picture for scene", g_middleNextScene);
    return;
  }
  KQUtils::showScene(next, SCENE_FADE_SECONDS);
}
