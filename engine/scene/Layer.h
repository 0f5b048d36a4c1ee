// The base of every scene's content layer: window-sized, anchor (0.5, 0.5)
// ignored for positioning, and optionally receiving the back and menu keys
// while it runs. Owned by its parent; engine thread only.
#pragma once

#include "engine/input/KeyDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node, public KeyDelegate {
 public:
  Layer();
  static Layer* create() { return createDefault<Layer>(); }
  // Sizes the layer to the window.
  bool init() override;

  // While on and running, the layer gets keyBackClicked / keyMenuClicked.
  bool isKeysEnabled() const { return keysEnabled_; }
  void setKeysEnabled(bool enabled);

  void onEnter() override;
  void onExit() override;

 private:
  bool keysEnabled_ = false;
};

}  // namespace engine
