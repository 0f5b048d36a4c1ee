/*
 * Runs a small scene that exercises drawing, touch, keys and sound. At launch the application
 * builds the scene, hands it to the director and starts looping music. From then on the layer
 * reacts to input: a touch moves the marker and clicks, a drag moves it silently, the menu key
 * swaps the backdrop colour and the back key ends the director.
 */
#include "platform/demo/DemoApplication.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace platform {
namespace {

class DemoLayer : public engine::Layer {
 public:
  static DemoLayer* create() { return engine::createDefault<DemoLayer>(); }

  bool init() override {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::shared().getWinSize();
    backdrop_ = engine::ColorLayer::create(engine::Color4B(DemoApplication::BACKDROP, 255), win.width, win.height);
    marker_ = engine::ColorLayer::create(engine::Color4B(DemoApplication::MARKER, 255), DemoApplication::MARKER_SIDE,
                                         DemoApplication::MARKER_SIDE);
    if (!backdrop_ || !marker_) return false;
    // The higher order keeps the marker in front of the backdrop, which fills the window.
    addChild(backdrop_, 0);
    addChild(marker_, 1);
    // Needs marker_ to exist, so it comes after the null check above.
    moveMarker(engine::Vec2(win.width / 2, win.height / 2));
    setTouchEnabled(true);
    setKeysEnabled(true);
    // Loading the click now spares the first touch the wait for it.
    engine::audioEngine().preloadEffect(DemoApplication::CLICK_SOUND);
    return true;
  }

  bool touchBegan(const engine::Touch& touch) override {
    moveMarker(touch.getLocation());
    engine::audioEngine().playEffect(DemoApplication::CLICK_SOUND, false);
    return true;
  }
  void touchMoved(const engine::Touch& touch) override { moveMarker(touch.getLocation()); }

  void keyBackClicked() override { engine::Director::shared().end(); }
  void keyMenuClicked() override {
    // The flag flips before the colour is chosen, so the first press shows the alternate colour
    // and the second restores the original.
    alternate_ = !alternate_;
    backdrop_->setColor(alternate_ ? DemoApplication::BACKDROP_ALTERNATE : DemoApplication::BACKDROP);
  }

 private:
  // Layers are placed by their bottom-left corner: centre the marker on `at`.
  void moveMarker(engine::Vec2 at) {
    marker_->setPosition(at - engine::Vec2(DemoApplication::MARKER_SIDE / 2, DemoApplication::MARKER_SIDE / 2));
  }

  engine::ColorLayer* backdrop_ = nullptr;  // children: owned by this layer
  engine::ColorLayer* marker_ = nullptr;
  bool alternate_ = false;
};

}  // namespace

bool DemoApplication::applicationDidFinishLaunching() {
  engine::Director& director = engine::Director::shared();
  director.setAnimationInterval(engine::Director::DEFAULT_FRAME_INTERVAL);
  engine::Scene* scene = engine::Scene::create();
  DemoLayer* layer = DemoLayer::create();
  // Either part missing stops the launch before the director is given a scene.
  if (!scene || !layer) {
    engine::logError("demo", "cannot build the demo scene");
    return false;
  }
  scene->addChild(layer);
  director.runWithScene(scene);
  engine::audioEngine().playMusic(MUSIC, true);
  return true;
}

void DemoApplication::applicationDidEnterBackground() { engine::logInfo("demo", "entered the background"); }

void DemoApplication::applicationWillEnterForeground() { engine::logInfo("demo", "back in the foreground"); }

}  // namespace platform
