#include "engine/scene/Director.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Scene.h"
#include "engine/texture/TextureCache.h"

namespace engine {

Director& Director::shared() {
  static Director director;
  return director;
}

Director::Director() {
  auto* manager = new ActionManager();
  actionManager_ = manager;
  manager->release();  // the RefPtr holds the only reference
}

void Director::setFrameSize(Size framePixels) {
  if (framePixels.width <= 0 || framePixels.height <= 0) {
    logWarning("Director", "setFrameSize: ignored an empty frame %.0f x %.0f", framePixels.width,
               framePixels.height);
    return;
  }
  geometry_ = ViewGeometry::noBorder(DESIGN_SIZE, framePixels);
}

void Director::setAnimationInterval(float seconds) {
  if (seconds <= 0) {
    logWarning("Director", "setAnimationInterval: ignored %f s", seconds);
    return;
  }
  frameInterval_ = seconds;
}

// --- Scenes ------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    logWarning("Director", "runWithScene: null scene ignored");
    return;
  }
  if (runningScene_ || transition_) {
    logWarning("Director", "runWithScene: a scene is already running; replacing it instead");
    replaceScene(scene);
    return;
  }
  startScene(scene);
}

void Director::replaceScene(Scene* scene, float fadeSeconds) {
  if (!scene) {
    logWarning("Director", "replaceScene: null scene ignored");
    return;
  }
  if (pendingScene_ && pendingScene_.get() != scene) {
    logDebug("Director", "replaceScene: a newer scene takes the pending one's place");
    // Never shown, it is cleaned up now: the actions and timers its building
    // started would otherwise keep it, and all it holds, alive.
    pendingScene_->cleanup();
  }
  pendingScene_ = scene;
  pendingFade_ = fadeSeconds > 0 ? fadeSeconds : 0;
}

void Director::startScene(Scene* scene) {
  runningScene_ = scene;
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::retire(RefPtr<Scene>& scene) {
  if (!scene) return;
  RefPtr<Scene> outgoing = std::move(scene);
  outgoing->onExit();
  outgoing->cleanup();
}

void Director::applySceneSwitch(float dt) {
  if (transition_) {
    // One switch per frame: a replacement asked for during the fade waits
    // for the frame after its end.
    transition_->advance(dt);
    if (transition_->isDone()) finishTransition();
    return;
  }
  if (!pendingScene_) return;
  RefPtr<Scene> incoming = std::move(pendingScene_);
  if (pendingFade_ > 0) {
    if (FadeTransition* fade = FadeTransition::create(pendingFade_, runningScene_.get(), incoming.get())) {
      transition_ = fade;
      touchDispatcher_.setDispatchEnabled(false);
      incoming->onEnter();
      return;
    }
    logWarning("Director", "replaceScene: the fade could not be built; switching at once");
  }
  retire(runningScene_);
  startScene(incoming.get());
}

void Director::finishTransition() {
  RefPtr<FadeTransition> fade = std::move(transition_);
  // The outgoing scene is gone before the incoming one hears the fade is over,
  // so what only it held (its pictures) can be freed in that notification.
  RefPtr<Scene> outgoing = fade->takeOutgoing();
  runningScene_ = nullptr;
  retire(outgoing);
  runningScene_ = fade->takeIncoming();
  touchDispatcher_.setDispatchEnabled(true);
  runningScene_->onEnterTransitionDidFinish();
}

// --- Loop ----------------------------------------------------------------------------

void Director::mainLoop(float dt) {
  if (!paused_) {
    if (dt < 0) dt = 0;
    // Pictures decoded on the loader thread reach their nodes with this
    // frame's input, so what their call-backs schedule runs in this frame.
    TextureCache::shared().processAsyncResults();
    // Timers and actions added from here on first run in the next frame.
    scheduler_.beginTick();
    actionManager_->update(dt);
    scheduler_.update(dt);
    applySceneSwitch(dt);
    draw();
    ++frameCount_;
  }
  // Objects made by input handlers while paused die at the end of the frame too.
  AutoreleasePool::shared().drain();
}

void Director::setOverlay(Node* node) { overlay_ = node; }

void Director::draw() {
  if (!renderer_) return;
  renderer_->beginFrame(geometry_);
  const AffineTransform world = AffineTransform::identity();
  if (transition_) {
    transition_->visit(*renderer_, world);
  } else if (runningScene_) {
    runningScene_->visit(*renderer_, world);
  }
  if (overlay_) overlay_->visit(*renderer_, world);
  renderer_->endFrame();
}

void Director::purge() {
  if (transition_) {
    RefPtr<FadeTransition> fade = std::move(transition_);
    RefPtr<Scene> incoming = fade->takeIncoming();
    retire(incoming);
  }
  retire(runningScene_);  // during a fade, the outgoing scene
  pendingScene_ = nullptr;
  overlay_ = nullptr;
  pendingFade_ = 0;
  scheduler_.unscheduleAll();
  actionManager_->removeAllActions();
  touchDispatcher_.removeAllDelegates();
  touchDispatcher_.setDispatchEnabled(true);
  keyDispatcher_.removeAllDelegates();
  paused_ = false;
  quitRequested_ = false;
  frameCount_ = 0;
  AutoreleasePool::shared().drain();
}

}  // namespace engine
