#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  ignoreAnchorPointForPosition(true);
}

bool Layer::init() {
  setContentSize(Director::shared().getWinSize());
  return true;
}

void Layer::setKeysEnabled(bool enabled) {
  if (enabled == keysEnabled_) return;
  keysEnabled_ = enabled;
  if (!isRunning()) return;
  KeyDispatcher& keys = Director::shared().getKeyDispatcher();
  if (enabled) {
    keys.addDelegate(this, this);
  } else {
    keys.removeDelegate(this);
  }
}

void Layer::onEnter() {
  Node::onEnter();
  if (keysEnabled_) Director::shared().getKeyDispatcher().addDelegate(this, this);
}

void Layer::onExit() {
  if (keysEnabled_) Director::shared().getKeyDispatcher().removeDelegate(this);
  Node::onExit();
}

}  // namespace engine
