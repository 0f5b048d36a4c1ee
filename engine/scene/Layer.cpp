/*
 * Keeps a layer's entries in the director's key and touch dispatchers in step with its enable
 * flags and its running state. The setters reach a dispatcher only while the layer runs; otherwise
 * they just record the flag, and onEnter() registers whatever is enabled by then. onExit() undoes
 * this by the same flags.
 */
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
  // Without this return, enabling twice would add the same delegate twice.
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

void Layer::registerTouches() {
  Director::shared().getTouchDispatcher().addTargetedDelegate(this, this, touchPriority_,
                                                              swallowsTouches_);
}

void Layer::setTouchEnabled(bool enabled) {
  if (enabled == touchEnabled_) return;
  touchEnabled_ = enabled;
  if (!isRunning()) return;
  if (enabled) {
    registerTouches();
  } else {
    Director::shared().getTouchDispatcher().removeDelegate(this);
  }
}

void Layer::setTouchPriority(int priority) {
  touchPriority_ = priority;
  // An unregistered layer needs no call here, as registerTouches() reads the stored priority.
  if (touchEnabled_ && isRunning()) Director::shared().getTouchDispatcher().setPriority(this, priority);
}

void Layer::onEnter() {
  // Children enter first, so child layers register before this one.
  Node::onEnter();
  if (keysEnabled_) Director::shared().getKeyDispatcher().addDelegate(this, this);
  if (touchEnabled_) registerTouches();
}

void Layer::onExit() {
  if (touchEnabled_) Director::shared().getTouchDispatcher().removeDelegate(this);
  if (keysEnabled_) Director::shared().getKeyDispatcher().removeDelegate(this);
  Node::onExit();
}

}  // namespace engine
