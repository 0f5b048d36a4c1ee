/*
 * Moves from the empty first layer to the scene its factory builds; the transition's end calls the
 * timer handler directly, with no delay.
 */
#include "app/Splash.h"

#include "scenes/common/SceneFactory.h"
#include "app/Welcome.h"
#include "engine/base/Log.h"
#include "engine/platform/BridgeActions.h"
#include "toolkit/KQUtils.h"

namespace {
constexpr float kHandOverFadeSeconds = 0.5f;
}  // namespace

Splash::SceneFactory Splash::s_nextSceneFactory = &Welcome::scene;

engine::Scene* Splash::scene() { return createSceneWithLayer<Splash>(); }

void Splash::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  onGotoNextSceneTimer(0);
  // Sent after the hand-over has been attempted, and also when no next scene could be built.
  KQUtils::callaction_void(engine::bridge::STARTUP_NOTICE, "");
}

void Splash::onGotoNextSceneTimer(float) {
  engine::Scene* next = s_nextSceneFactory ? s_nextSceneFactory() : nullptr;
  if (!next) {
    engine::logWarning("KQUtils", "%s: %s", "onGotoNextSceneTimer", "no title scene to hand over to");
    return;
  }
  KQUtils::showScene(next, kHandOverFadeSeconds);
}
