/*
 * Lets a container node act as one item: picture, colour, opacity, enabled state and fades are
 * handed to its toolkit children, and a child that is itself a layer hands them on to its own. The
 * fades walk the whole child list instead, because plain nodes among the children must be faded
 * from here. Clipping is stored as a rectangle and turned into a pixel box while drawing. Enter,
 * exit and cleanup combine the engine's steps with the toolkit's touch handling, in a fixed order.
 */
#include "toolkit/KQLayer.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/Sprite.h"
#include "toolkit/KQActionSteps.h"
#include "toolkit/KQUtils.h"

KQLayer* KQLayer::create() { return engine::createDefault<KQLayer>(); }

// The reset comes last, once the child's node is under this layer. A null child is ignored, so the
// result of a failed create can be passed straight in.
void KQLayer::addChild2(KQBase* child) {
  if (!child) return;
  addChild(child->nodeInstance());
  child->resetSelectedFramePos();
}

void KQLayer::addChild2(KQBase* child, int zOrder) {
  if (!child) return;
  addChild(child->nodeInstance(), zOrder);
  child->resetSelectedFramePos();
}

void KQLayer::addChild2(KQBase* child, int zOrder, int tag) {
  if (!child) return;
  addChild(child->nodeInstance(), zOrder, tag);
  child->resetSelectedFramePos();
}

// ---- Scene membership ---------------------------------------------------------------

void KQLayer::onEnter() {
  Layer::onEnter();
  doOnEnter();
  if (autoRegisterTouchDelegate) addTouchDelegate();
}

void KQLayer::onExit() {
  // Mirrors onEnter: the toolkit's part ran after the engine's enter, so it runs before the
  // engine's exit.
  doOnExit();
  Layer::onExit();
}

void KQLayer::cleanup() {
  releaseTouchState();
  Layer::cleanup();
}

// ---- Clipping ------------------------------------------------------------------------

void KQLayer::setClipArea(const engine::Rect& rect, bool inParentSpace) {
  // Giving a rectangle also switches clipping on. setClipEnabled(false) switches it off again but
  // keeps the rectangle.
  clipEnabled_ = true;
  clipRect_ = rect;
  clipInParentSpace_ = inParentSpace;
}

void KQLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
  if (!clipEnabled_ || !isVisible()) {
    Layer::visit(renderer, parentToWorld);
    return;
  }
  // While a screenshot is captured into an off-screen target, the box from
  // the last on-screen draw still describes the screen.
  if (!KQUtils::s_isCaptureScreen) {
    // Worked out anew at each on-screen draw, so the box follows movement. A rectangle in the
    // parent's space skips the layer's own transform, while one in the layer's space goes through
    // it first: with the layer's origin at (100, 50), unscaled, (0, 0, 200, 80) becomes (100, 50,
    // 200, 80) in the parent.
    const engine::AffineTransform toWorld =
        clipInParentSpace_ ? parentToWorld : nodeToParentTransform().then(parentToWorld);
    scissorBox_ = renderer.pointsToPixels(toWorld.apply(clipRect_));
  }
  renderer.pushScissorInPixels(scissorBox_);
  Layer::visit(renderer, parentToWorld);
  // Must match the push above, or the box would go on clipping whatever is drawn after this layer.
  renderer.popScissor();
}

// ---- Look, passed down to the touchable children ---------------------------------------

void KQLayer::loadSpriteTexture(bool async) {
  setVisible(true);
  forEachKQChild([async](KQBase& child) { child.loadSpriteTexture(async); });
}

void KQLayer::unloadSpriteTexture() {
  setVisible(false);
  forEachKQChild([](KQBase& child) { child.unloadSpriteTexture(); });
}

engine::Rect KQLayer::getContentRectInWorld() {
  bool any = false;
  engine::Rect bounds;
  forEachKQChild([&](KQBase& child) {
    const engine::Rect r = child.getContentRectInWorld();
    // The first child replaces the default rectangle instead of joining it, which would stretch
    // the bounds to the origin. Children at (10, 10, 20, 20) and (40, 10, 20, 20) give (10, 10,
    // 50, 20).
    bounds = any ? bounds.unionWith(r) : r;
    any = true;
  });
  if (!any) bounds = nodeToWorldTransform().apply(engine::Rect(engine::Vec2(0, 0), getContentSize()));
  return bounds;
}

engine::Rect KQLayer::getContentRectNotTransform() { return worldToNodeTransform().apply(getContentRectInWorld()); }

// Measured in world space, so the scale of the ancestors counts too, unlike KQSprite's version,
// which uses the sprite's own scale.
engine::Size KQLayer::getContentScaleSize() { return getContentRectInWorld().size; }

void KQLayer::setOpacity2(uint8_t opacity) {
  forEachKQChild([opacity](KQBase& child) { child.setOpacity2(opacity); });
}

void KQLayer::setColor2(const engine::Color3B& color) {
  forEachKQChild([&color](KQBase& child) { child.setColor2(color); });
}

engine::Color3B KQLayer::getColor2() {
  // The first toolkit child speaks for the layer, and later children may differ. White is the
  // answer when there is none.
  for (const auto& child : getChildren()) {
    if (KQBase* kq = convertToKQBase(child.get())) return kq->getColor2();
  }
  return engine::Color3B::white();
}

void KQLayer::loadSpriteTextureAddSuffix(const char* marker, const std::string& name, bool async) {
  forEachKQChild([&](KQBase& child) { child.loadSpriteTextureAddSuffix(marker, name, async); });
}

void KQLayer::loadSpriteTextureRemoveSuffix(const char* marker, bool async) {
  forEachKQChild([&](KQBase& child) { child.loadSpriteTextureRemoveSuffix(marker, async); });
}

void KQLayer::runActionFadeTo(uint8_t opacity, bool stopFirst, float duration, float delay) {
  forEachKQChild([&](KQBase& child) { child.runActionFadeTo(opacity, stopFirst, duration, delay); });
}

void KQLayer::setEnabled(bool on, bool recursive) {
  KQBase::setEnabled(on, recursive);
  if (recursive) forEachKQChild([on](KQBase& child) { child.setEnabled(on, true); });
}

// ---- Fades --------------------------------------------------------------------------------

void KQLayer::runActionFadeIn(float duration, float delay, bool whenHidden, int depth, bool stopFirst) {
  // whenHidden lets a hidden layer be shown, at once and not after the delay. An earlier
  // fade-out's pending Hide is an action of this layer, so stopFirst is what cancels it.
  if (!isVisible()) {
    if (!whenHidden) return;
    if (stopFirst) stopAllActions();
    setVisible(true);
  } else if (stopFirst) {
    stopAllActions();
  }
  for (const auto& child : getChildren()) {
    if (KQBase* kq = convertToKQBase(child.get())) {
      // depth limits how far down hidden nodes are revealed. With whenHidden and depth 1, a hidden
      // child layer is shown but receives depth 0, so its own hidden children stay hidden.
      kq->runActionFadeIn(duration, delay, whenHidden && depth > 0, depth - 1, stopFirst);
    } else if (child->isVisible() || (whenHidden && depth > 0)) {
      if (stopFirst) child->stopAllActions();
      child->runAction(sequenceAfterDelay(delay, {engine::Show::create(), engine::FadeIn::create(duration)}));
    }
  }
}

void KQLayer::runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth, bool stopFirst) {
  if (!isVisible()) return;
  if (stopFirst) stopAllActions();
  for (const auto& child : getChildren()) {
    if (KQBase* kq = convertToKQBase(child.get())) {
      // Children hide themselves only while depth is above zero. At depth 0 they just fade, and
      // the layer's own Hide below takes them off the screen.
      kq->runActionFadeOut(duration, delay, hideAtEnd && depth > 0, depth - 1, stopFirst);
    } else if (child->isVisible()) {
      if (stopFirst) child->stopAllActions();
      if (hideAtEnd) child->runAction(sequenceAfterDelay(delay, {engine::FadeOut::create(duration), engine::Hide::create()}));
      else child->runAction(sequenceAfterDelay(delay, {engine::FadeOut::create(duration)}));
    }
  }
  // The layer runs no fade itself, so it waits out the children's: with a delay of 0.2 and a
  // duration of 0.5 it hides after 0.7 seconds.
  if (hideAtEnd) runAction(engine::Sequence::create({engine::DelayTime::create(duration + delay), engine::Hide::create()}));
}

// ---- Cloning ---------------------------------------------------------------------------------

KQBase* KQLayer::clone(bool copyAll, bool deep) {
  KQLayer* copy = create();
  if (!copy) return nullptr;
  copy->setContentSize(getContentSize());
  copy->ignoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
  copyProperties(this, copy, copyAll);
  for (const auto& child : getChildren()) {
    if (KQBase* kq = convertToKQBase(child.get())) {
      // Toolkit children are copied even when deep is false. One whose clone fails is left out and
      // the rest still go in.
      if (KQBase* childCopy = kq->clone(copyAll, deep)) copy->addChild2(childCopy, child->getZOrder(), child->getTag());
      continue;
    }
    auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
    // Plain children are copied only in a deep clone, and only sprites that have a texture. The
    // copy shares that texture and takes just the settings assigned below.
    if (!deep || !sprite || !sprite->getTexture()) continue;
    engine::Sprite* spriteCopy =
        engine::Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect(), sprite->isTextureRectRotated());
    if (!spriteCopy) continue;
    spriteCopy->setPosition(sprite->getPosition());
    spriteCopy->setScale(sprite->getScaleX(), sprite->getScaleY());
    spriteCopy->setRotation(sprite->getRotation());
    spriteCopy->setVisible(sprite->isVisible());
    spriteCopy->setAnchorPoint(sprite->getAnchorPoint());
    spriteCopy->setBlendFunc(sprite->getBlendFunc());
    copy->addChild(spriteCopy, sprite->getZOrder(), sprite->getTag());
  }
  return copy;
}
