// Runs the game: the one running scene and its replacement (directly or by a
// fade through black), the design-resolution geometry, and the deterministic
// frame loop. A process-wide singleton that owns the scheduler, the action
// manager and the touch and key dispatchers. Engine thread only.
#pragma once

#include <cstdint>

#include "engine/base/RefPtr.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ViewGeometry.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

class ActionManager;
class FadeTransition;
class Node;
class Renderer;
class Scene;

class Director {
 public:
  static constexpr Size DESIGN_SIZE{768, 1024};
  static constexpr float DEFAULT_FRAME_INTERVAL = 1.0f / 60.0f;

  static Director& shared();

  Scheduler& getScheduler() { return scheduler_; }
  ActionManager& getActionManager() { return *actionManager_; }
  TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }
  KeyDispatcher& getKeyDispatcher() { return keyDispatcher_; }

  // --- Geometry (no-border policy over the design size) --------------------------
  // The framebuffer size in pixels; recomputes viewport, scale and visible area.
  void setFrameSize(Size framePixels);
  const ViewGeometry& getViewGeometry() const { return geometry_; }
  // The window in design points (the design size).
  Size getWinSize() const { return geometry_.designSize; }
  Size getVisibleSize() const { return geometry_.visibleSize; }
  Vec2 getVisibleOrigin() const { return geometry_.visibleOrigin; }
  const Rect& getViewport() const { return geometry_.viewport; }
  float getScaleX() const { return geometry_.scaleX; }
  float getScaleY() const { return geometry_.scaleY; }

  // Seconds per frame the host aims for.
  float getAnimationInterval() const { return frameInterval_; }
  void setAnimationInterval(float seconds);

  // --- Scenes ----------------------------------------------------------------------------
  // Starts the first scene at once: it gets enter, then transition-finished.
  void runWithScene(Scene* scene);
  // Replaces the running scene at the next frame's switch point; with a
  // fade of `fadeSeconds` > 0 it goes through black (see docs/architecture.md).
  // Asked for during a fade, the switch waits for the frame after its end.
  void replaceScene(Scene* scene, float fadeSeconds = 0);
  // The scene in charge; during a fade, the outgoing one until the fade ends.
  Scene* getRunningScene() const { return runningScene_.get(); }
  bool isInTransition() const { return transition_.get() != nullptr; }
  bool hasPendingScene() const { return pendingScene_.get() != nullptr; }

  // --- Loop control ------------------------------------------------------------------------
  // Stops the animation loop: frames neither tick nor draw until resume.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  // Asks the host to quit after the current frame.
  void end() { quitRequested_ = true; }
  bool isQuitRequested() const { return quitRequested_; }

  // Where frames are drawn; null (the default) skips drawing.
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* getRenderer() const { return renderer_; }
  // A node drawn over every scene and fade (the host's statistics panel); it
  // is drawn only, never entered, ticked or touched. Null removes it.
  void setOverlay(Node* node);
  Node* getOverlay() const { return overlay_.get(); }

  // One frame, after the host has delivered this frame's input: finished
  // background picture loads, actions, updates by priority, timers, the
  // pending scene switch, drawing, then the autorelease pool drain. While
  // paused only the drain runs.
  void mainLoop(float dt);
  void step(float dt) { mainLoop(dt); }
  uint64_t getFrameCount() const { return frameCount_; }

  // Exits and releases every scene and clears timers, actions and touch and
  // key handlers: the host calls it at shut-down, tests between cases.
  void purge();

 private:
  Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  void applySceneSwitch(float dt);
  void startScene(Scene* scene);
  void finishTransition();
  // Exit, clean up and release the outgoing scene.
  static void retire(RefPtr<Scene>& scene);
  void draw();

  Scheduler scheduler_;
  RefPtr<ActionManager> actionManager_;
  TouchDispatcher touchDispatcher_;
  KeyDispatcher keyDispatcher_;
  ViewGeometry geometry_;
  float frameInterval_ = DEFAULT_FRAME_INTERVAL;

  RefPtr<Scene> runningScene_;
  RefPtr<Scene> pendingScene_;
  float pendingFade_ = 0;
  RefPtr<FadeTransition> transition_;
  RefPtr<Node> overlay_;

  Renderer* renderer_ = nullptr;
  bool paused_ = false;
  bool quitRequested_ = false;
  uint64_t frameCount_ = 0;
};

}  // namespace engine
