// The base of every scene's content layer: window-sized, anchor (0.5, 0.5)
// ignored for positioning. While it runs it can receive targeted touches and
// the back and menu keys. Owned by its parent; engine thread only.
#pragma once

#include "engine/input/KeyDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node, public KeyDelegate, public TouchDelegate {
 public:
  Layer();
  static Layer* create() { return createDefault<Layer>(); }
  // Sizes the layer to the window.
  bool init() override;

  // While on and running, the layer gets keyBackClicked / keyMenuClicked.
  bool isKeysEnabled() const { return keysEnabled_; }
  void setKeysEnabled(bool enabled);

  // While on and running, the layer is a targeted touch handler with this
  // priority and swallow flag; subclasses override touchBegan to claim touches.
  bool isTouchEnabled() const { return touchEnabled_; }
  void setTouchEnabled(bool enabled);
  int getTouchPriority() const { return touchPriority_; }
  // Applies at once to a registered layer.
  void setTouchPriority(int priority);
  bool isSwallowsTouches() const { return swallowsTouches_; }
  // Takes effect at the next registration.
  void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }

  bool touchBegan(const Touch& /*touch*/) override { return false; }

  // A layer's opacity reaches everything it holds: fading a layer fades its
  // content (see Node::getDisplayedOpacity).
  uint8_t getOpacity() const override { return opacity_; }
  void setOpacity(uint8_t opacity) override { opacity_ = opacity; }

  void onEnter() override;
  void onExit() override;

 protected:
  uint8_t getOpacityCarriedToChildren() const override { return opacity_; }

 private:
  void registerTouches();

  uint8_t opacity_ = 255;
  bool keysEnabled_ = false;
  bool touchEnabled_ = false;
  bool swallowsTouches_ = true;
  int touchPriority_ = 0;
};

}  // namespace engine
