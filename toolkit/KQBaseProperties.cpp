// KQBase: saved and restored node state, the ready-made actions, enabling,
// copying between nodes, and finding the KQBase of a node.
#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"
#include "toolkit/KQActionSteps.h"
#include "toolkit/KQBase.h"
#include "toolkit/KQInstantActions.h"

// ---- Saved state ------------------------------------------------------------------

void KQBase::saveCurrentPosition() { savedPosition_ = nodeInstance()->getPosition(); }

// A positive duration hands the move to a MoveTo action; zero or less sets the position directly.
// The saved value is not cleared, so one save can serve several restores. The scale and rotation
// restores work the same way.
void KQBase::restoreSavedPosition(float duration) {
  if (duration > 0) nodeInstance()->runAction(engine::MoveTo::create(duration, savedPosition_));
  else nodeInstance()->setPosition(savedPosition_);
}

// Both axes are kept apart, so a node stretched to 2 by 0.5 gets its proportions back.
void KQBase::saveCurrentScale() {
  savedScaleX_ = nodeInstance()->getScaleX();
  savedScaleY_ = nodeInstance()->getScaleY();
}

void KQBase::restoreSavedScale(float duration) {
  if (duration > 0) nodeInstance()->runAction(engine::ScaleTo::create(duration, savedScaleX_, savedScaleY_));
  else nodeInstance()->setScale(savedScaleX_, savedScaleY_);
}

void KQBase::saveCurrentRotate() { savedRotation_ = nodeInstance()->getRotation(); }

void KQBase::restoreSavedRotate(float duration) {
  if (duration > 0) nodeInstance()->runAction(engine::RotateTo::create(duration, savedRotation_));
  else nodeInstance()->setRotation(savedRotation_);
}

void KQBase::saveCurrentZOrder() { savedZOrder_ = nodeInstance()->getZOrder(); }
void KQBase::restoreSavedZOrder() { nodeInstance()->setZOrder(savedZOrder_); }

// Each KQ child stores its state in its own savedEnabled_ and passes the call on, so the whole KQ
// subtree is covered.
void KQBase::saveCurrentEnabled(bool recursive) {
  savedEnabled_ = enabled;
  if (recursive) forEachKQChild([](KQBase& child) { child.saveCurrentEnabled(true); });
}

// Use the same `recursive` as in the save: a child that was not saved gets whatever its
// savedEnabled_ already holds, not its current state.
void KQBase::restoreSavedEnabled(bool recursive) {
  enabled = savedEnabled_;
  if (recursive) forEachKQChild([](KQBase& child) { child.restoreSavedEnabled(true); });
}

void KQBase::setAutoRegisterTouchDelegate(bool on, bool recursive) {
  autoRegisterTouchDelegate = on;
  if (recursive) forEachKQChild([on](KQBase& child) { child.setAutoRegisterTouchDelegate(on, true); });
}

void KQBase::setEnabled(bool on, bool /*recursive*/) { enabled = on; }

// ---- Actions -------------------------------------------------------------------------

void KQBase::runActionRotateForever(float secondsPerTurn) {
  // RotateBy is relative, so each full turn ends at the angle it began with and the repeats join
  // without a jump.
  nodeInstance()->runAction(engine::RepeatForever::create(engine::RotateBy::create(secondsPerTurn, 360)));
}

void KQBase::runActionScaleTo(float duration, float scaleX, float scaleY) {
  nodeInstance()->runAction(engine::ScaleTo::create(duration, scaleX, scaleY));
}

void KQBase::runActionMoveTo(float duration, const engine::Vec2& position, float delay) {
  nodeInstance()->runAction(sequenceAfterDelay(delay, {engine::MoveTo::create(duration, position)}));
}

void KQBase::runActionMoveIn(float duration, const engine::Vec2& offset, float delay) {
  engine::Node* node = nodeInstance();
  // The resting place must be read before the node is shifted, as it is the end point of the move.
  // With home (100, 50) and offset (0, 200) the node waits hidden at (100, 250) and slides to
  // (100, 50). Called during another move, it would take the passing position as home.
  const engine::Vec2 home = node->getPosition();
  node->setPosition(home + offset);
  node->setVisible(false);
  // Show comes after the delay, so the node is not seen waiting at the shifted position.
  node->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create(),
                                            engine::MoveTo::create(duration, home)}));
}

void KQBase::runActionMoveOut(float duration, const engine::Vec2& offset, float delay) {
  engine::Node* node = nodeInstance();
  const engine::Vec2 home = node->getPosition();
  // Hide comes before Place, so the jump back home is not seen. The node ends invisible at its
  // starting position, and a later move-in can start from the right home.
  node->runAction(engine::Sequence::create({engine::DelayTime::create(delay),
                                            engine::MoveTo::create(duration, home + offset), engine::Hide::create(),
                                            engine::Place::create(home)}));
}

void KQBase::runActionDelayRemove(float delay) {
  nodeInstance()->runAction(engine::Sequence::create({engine::DelayTime::create(delay), KQActionRemove::create()}));
}

// ---- Copying and kinds ------------------------------------------------------------------

void KQBase::copyProperties(KQBase* from, KQBase* to, bool all) {
  // With `all` false the copy still takes transform, visibility, selection state, enabled and the
  // user values; the handlers, touch settings and effect settings stay as `to` had them. Z-order
  // is not copied in either case.
  if (!from || !to) return;
  if (all) {
    // Handlers carry their bound target with them, so the copy calls the same listener object as
    // the source.
    to->target_ = from->target_;
    to->onTouchAble_ = from->onTouchAble_;
    to->onClick_ = from->onClick_;
    to->onDblClick_ = from->onDblClick_;
    to->onMoveEnded_ = from->onMoveEnded_;
    to->onTouchEnded_ = from->onTouchEnded_;
    to->onMoving_ = from->onMoving_;
    to->onBeforeMoving_ = from->onBeforeMoving_;
    to->onWillMoveTo_ = from->onWillMoveTo_;
    // As the installers do for a set target.
    if (from->target_.get()) {
      if (from->onClick_.isSet() || from->onDblClick_.isSet()) to->clickAble = true;
      if (from->onMoving_.isSet() || from->onMoveEnded_.isSet()) to->moveAble = true;
    }
  }
  engine::Node* source = from->nodeInstance();
  engine::Node* copy = to->nodeInstance();
  copy->setScale(source->getScaleX(), source->getScaleY());
  copy->setRotation(source->getRotation());
  copy->setAnchorPoint(source->getAnchorPoint());
  copy->setPosition(source->getPosition());
  copy->setVisible(source->isVisible());
  if (all) {
    to->touchPriority = from->touchPriority;
    to->selectedColor = from->selectedColor;
    to->moveAble = from->moveAble;
    to->clickEffect = from->clickEffect;
    to->moveX = from->moveX;
    to->moveY = from->moveY;
    to->clickAble = from->clickAble;
    to->swallowTouches = from->swallowTouches;
    to->moveEffect = from->moveEffect;
    to->selectedOpacity = from->selectedOpacity;
    to->opacityEffect = from->opacityEffect;
    to->colorEffect = from->colorEffect;
  }
  // Without a custom rectangle on the source, `to` keeps the one it has.
  if (from->customTouchRectSet_) to->setCustomizeTouchRect(from->customizeTouchRect, from->customRectInNodeSpace_);
  to->toggleSelect = from->toggleSelect;
  to->singleSelect = from->singleSelect;
  to->selectedFrameEffect = from->selectedFrameEffect;
  to->selectedMarker_ = from->selectedMarker_;
  to->selectedName_ = from->selectedName_;
  to->selectedFlag_ = false;
  to->setIsSelected(from->selected_);
  // Assigned after setIsSelected, so that call runs with the handler `to` had before and not with
  // the source's.
  if (all) to->onSelected_ = from->onSelected_;
  to->invisibleTouchAble = from->invisibleTouchAble;
  to->relativeMove = from->relativeMove;
  to->enabled = from->enabled;
  to->userData2 = from->userData2;
  to->userTag = from->userTag;
}

// The result is null both for a null node and for a node that is no KQBase. nodeKQInstanceType and
// the actions in KQInstantActions.cpp depend on this and test it.
KQBase* KQBase::convertToKQBase(engine::Node* node) { return dynamic_cast<KQBase*>(node); }

int KQBase::nodeKQInstanceType(engine::Node* node) {
  KQBase* kq = convertToKQBase(node);
  // -1 marks a null node or one that is no KQBase.
  return kq ? kq->kqInstanceKind() : -1;
}
