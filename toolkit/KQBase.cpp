// KQBase: the touch flow (hit test, began, moved, ended, cancelled), the
// pressed-state effect, selection and registration with the dispatcher.
#include "toolkit/KQBase.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "toolkit/KQUtils.h"

// Shared by all nodes: touchBegan claims it, and resetVariable frees it only for the node whose
// touch it still names.
int KQBase::globalMovingTouchId = -1;
// A plain pointer that keeps nothing alive, which is why the destructor has to clear it.
KQBase* KQBase::toggleSelectedObj = nullptr;

namespace {
engine::TouchDispatcher& dispatcher() { return engine::Director::shared().getTouchDispatcher(); }
}  // namespace

// The concrete node is already destroyed here, so nodeInstance() cannot be called. The dispatcher
// registration is not dropped here either; doOnExit or releaseTouchState does that earlier.
KQBase::~KQBase() {
  if (toggleSelectedObj == this) toggleSelectedObj = nullptr;
  resetVariable();
}

// ---- Events ------------------------------------------------------------------------

void KQBase::doEventTouchAble(const engine::Touch& touch) { onTouchAble_(nodeInstance(), touch); }
void KQBase::doEventClick(const engine::Touch& touch) { onClick_(nodeInstance(), touch); }
void KQBase::doEventDblClick(const engine::Touch& touch) { onDblClick_(nodeInstance(), touch); }

// Without a handler the answer is yes, so a plain node can be dragged; the same goes for
// doEventWillMoveTo.
bool KQBase::doEventBeforeMoving(const engine::Touch& touch) {
  return !onBeforeMoving_ || onBeforeMoving_(nodeInstance(), touch);
}

bool KQBase::doEventWillMoveTo(const KQTouchEvent& event) {
  return !onWillMoveTo_ || onWillMoveTo_(nodeInstance(), event);
}

void KQBase::doEventMoving(const KQTouchEvent& event) { onMoving_(nodeInstance(), event); }
void KQBase::doEventMoveEnded(const KQTouchEvent& event) { onMoveEnded_(nodeInstance(), event); }
void KQBase::doEventSelected() { onSelected_(nodeInstance()); }
void KQBase::doEventTouchEnded(const KQTouchEvent& event) { onTouchEnded_(nodeInstance(), event); }

void KQBase::doEventTouchCancelled(const KQTouchEvent& event) {
  onTouchCancelled_(nodeInstance(), event);
}

void KQBase::doOnExit() {
  // With automatic registration off, leaving the scene changes nothing, and whoever registered the
  // node must also remove it.
  if (!autoRegisterTouchDelegate) return;
  resetVariable();
  removeTouchDelegate();
}

// ---- Registration -----------------------------------------------------------------------

void KQBase::addTouchDelegate() {
  // The flags are read only now. A node made click-able after it entered stays unregistered until
  // this is called again; a second call while registered does nothing.
  if (registered_ || !(clickAble || moveAble || touchAble)) return;
  dispatcher().addTargetedDelegate(this, nodeInstance(), touchPriority, swallowTouches);
  registered_ = true;
}

void KQBase::removeTouchDelegate() {
  if (!registered_) return;
  dispatcher().removeDelegate(this);
  registered_ = false;
}

// Unlike doOnExit, this ignores autoRegisterTouchDelegate, since a discarded node must not stay in
// the dispatcher.
void KQBase::releaseTouchState() {
  resetVariable();
  removeTouchDelegate();
}

void KQBase::setNewTouchPriority(int priority) {
  // Stored even while unregistered, so that the next addTouchDelegate uses it.
  touchPriority = priority;
  if (registered_) dispatcher().setPriority(this, priority);
}

// ---- Touch flow ------------------------------------------------------------------------------

engine::Vec2 KQBase::touchInParentSpace(const engine::Touch& touch) {
  engine::Node* parent = nodeInstance()->getParent();
  return parent ? parent->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
}

bool KQBase::containsTouchLocation(const engine::Touch& touch) {
  engine::Node* node = nodeInstance();
  if (customTouchRectSet_) {
    // A custom rect in node space follows the node as it moves, while one in world space stays
    // where it was set.
    const engine::Vec2 point =
        customRectInNodeSpace_ ? node->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
    return customizeTouchRect.containsPoint(point);
  }
  return getContentRectNotTransform().containsPoint(node->convertToNodeSpace(touch.getLocation()));
}

// All refusals come before the first change of state, so a refused touch leaves the node as it
// was. Being touch-able alone suffices to register but not to claim a touch here.
bool KQBase::touchBegan(const engine::Touch& touch) {
  if (!moveAble && !clickAble) return false;
  if (!enabled) return false;
  engine::Node* node = nodeInstance();
  if (!invisibleTouchAble && !KQUtils::isVisibleInParent(node)) return false;
  // While a node tracks finger 0, finger 1 is refused by exclusive nodes. The same finger passes,
  // so several nodes can follow one touch that nobody swallows.
  if (globalMovingTouchId != -1 && globalMovingTouchId != touch.getID() && exclusiveTouch) return false;
  // Even a node that is not exclusive follows one finger at a time, because the start and last
  // points exist only once per node.
  if (touching_) return false;
  if (!containsTouchLocation(touch)) return false;

  trackedTouchId_ = globalMovingTouchId = touch.getID();
  touching_ = true;
  startPosition_ = node->getPosition();
  startTouchParent_ = lastTouchParent_ = touchInParentSpace(touch);
  startTouchWorld_ = lastTouchWorld_ = turnPoint_ = touch.getLocation();
  largestOffset_ = engine::Vec2();
  startTime_ = KQUtils::millisecond();
  firstMove_ = true;

  if ((clickAble && (clickEffect || hasSelectedMarker())) || (moveAble && (moveEffect || hasSelectedMarker()))) {
    setEffect(true);
  }
  maybeClick_ = true;
  // Sent after the tracking state is set, so isTouching() is already true inside the handler.
  doEventTouchAble(touch);
  return true;
}

// Returns the one reused event, which the next call overwrites and whose touch pointer belongs to
// the current callback; handlers must copy what they want to keep. It has to run before the last
// touch point is updated, or offsetFromLast would be zero.
const KQTouchEvent& KQBase::fillEvent(const engine::Touch& touch, engine::Vec2 world, engine::Vec2 parent) {
  const engine::Vec2 fromStartWorld = world - startTouchWorld_;
  // Keeps the furthest reach on each axis: a finger that goes 30 right and returns has offset 0
  // but largest offset 30.
  largestOffset_.x = std::max(largestOffset_.x, std::fabs(fromStartWorld.x));
  largestOffset_.y = std::max(largestOffset_.y, std::fabs(fromStartWorld.y));
  event_.position = parent;
  event_.offsetFromStart = parent - startTouchParent_;
  event_.offsetFromStartInWorld = fromStartWorld;
  event_.largestOffset = largestOffset_;
  event_.offsetFromLast = world - lastTouchWorld_;
  event_.offsetFromTurn = world - turnPoint_;
  event_.duration = KQUtils::millisecond() - startTime_;
  event_.touch = &touch;
  return event_;
}

// Steps of 20 points or less keep the old direction, so jitter makes no turn. After a step from x
// 100 to 130, a step to 105 is -25, flips the direction to left and makes 130 the turn point.
void KQBase::trackDirection(engine::Vec2 world) {
  const engine::Vec2 step = world - lastTouchWorld_;
  bool right = lastRight_, up = lastUp_;
  if (step.x > DIRECTION_STEP) right = true;
  else if (step.x < -DIRECTION_STEP) right = false;
  if (step.y > DIRECTION_STEP) up = true;
  else if (step.y < -DIRECTION_STEP) up = false;
  // The first step cannot count as a turn, since the stored directions may still come from an
  // earlier touch.
  if (!firstMove_ && (right != lastRight_ || up != lastUp_)) turnPoint_ = lastTouchWorld_;
  lastRight_ = right;
  lastUp_ = up;
  firstMove_ = false;
}

engine::Vec2 KQBase::dragTarget(engine::Vec2 parent) {
  // Absolute mode measures from the touch start, relative mode from the last touch. If the finger
  // overshoots a limit and comes back, an absolute drag waits until it is inside again, while a
  // relative one follows at once.
  const engine::Vec2 base = relativeMove ? nodeInstance()->getPosition() : startPosition_;
  const engine::Vec2 delta = relativeMove ? parent - lastTouchParent_ : parent - startTouchParent_;
  engine::Vec2 target(moveX ? base.x + delta.x : base.x, moveY ? base.y + delta.y : base.y);
  const engine::Rect& limit = moveAbleRect;
  // A rect with both sizes zero means no limit. With only one size zero that axis is pinned:
  // origin (50, 0) and size (100, 0) allow x from 50 to 150 and hold y at 0.
  if (limit.size.width != 0 || limit.size.height != 0) {
    target.x = std::min(std::max(target.x, limit.origin.x), limit.origin.x + limit.size.width);
    target.y = std::min(std::max(target.y, limit.origin.y), limit.origin.y + limit.size.height);
  }
  return target;
}

void KQBase::touchMoved(const engine::Touch& touch) {
  const engine::Vec2 world = touch.getLocation();
  const engine::Vec2 parent = touchInParentSpace(touch);
  // Judged anew from the current point on each axis, so 14 points away is still a click and 15 is
  // not, and a finger that returns to the zone can click again.
  maybeClick_ = std::fabs(world.x - startTouchWorld_.x) < CLICK_ZONE && std::fabs(world.y - startTouchWorld_.y) < CLICK_ZONE;

  // A refused before-moving skips the move and the pressed-look update alike.
  const bool beforeMovingAllowed = doEventBeforeMoving(touch);
  if (beforeMovingAllowed && moveAble) {
    const KQTouchEvent& event = fillEvent(touch, world, parent);
    // Runs after the event is filled, so the step that turns still reports its offset from the
    // previous turn point.
    trackDirection(world);
    bool allowed = true;
    if (moveX || moveY) {
      const engine::Vec2 target = dragTarget(parent);
      // The local event refers to this same object, so the handlers see the limited target and not
      // the finger's position. With both axes locked it keeps the finger's position.
      event_.position = target;
      // A refusal leaves the node in place and also skips the moving event.
      allowed = doEventWillMoveTo(event);
      if (allowed) nodeInstance()->setPosition(target);
    }
    if (allowed) doEventMoving(event);
  }
  // Leaving the click zone drops the pressed look of a node that only clicks; coming back does not
  // restore it.
  if (beforeMovingAllowed && clickAble && !maybeClick_ && !moveAble && (clickEffect || hasSelectedMarker())) {
    setEffect(selected_);
  }
  // Updated even after a refused move, so the next relative step does not jump by the refused
  // distance.
  lastTouchParent_ = parent;
  lastTouchWorld_ = world;
}

void KQBase::touchEnded(const engine::Touch& touch) {
  if ((clickAble && (clickEffect || hasSelectedMarker() || (moveAble && moveEffect))) ||
      (!clickAble && moveAble && (moveEffect || hasSelectedMarker()))) {
    setEffect(selected_);
  }
  // Checked again because a handler may have disabled the node during the touch.
  if (clickAble && maybeClick_ && enabled) {
    // Toggled before the click event, so a click handler reads the new selection.
    if (toggleSelect) setIsSelected(!selected_);
    const int64_t now = KQUtils::millisecond();
    // With the default 250 ms, clicks at 1000 and 1250 make a double click, while 1251 would be a
    // plain one. The first click is reported at once without waiting for a second, and without a
    // double-click handler each click is plain.
    if (now - lastClickTime_ <= doubleClickInterval && onDblClick_.isSet()) doEventDblClick(touch);
    else doEventClick(touch);
    lastClickTime_ = now;
  }
  const KQTouchEvent& event = fillEvent(touch, touch.getLocation(), touchInParentSpace(touch));
  // A node that only moves reports the end of a move even when the finger barely stirred, as the
  // touch cannot be a click.
  if (moveAble && (!maybeClick_ || !clickAble)) {
    if (toggleSelect) setIsSelected(true);
    doEventMoveEnded(event);
  }
  // Cleared before the last event, so in a touch-ended handler isTouching() is false and the
  // class-wide touch id is no longer held by this node.
  resetVariable();
  doEventTouchEnded(event);
}

void KQBase::touchCancelled(const engine::Touch& touch) {
  engine::logDebug("KQUtils", "%s: %s", "touchCancelled", "touch cancelled");
  // Sent while the touch is still tracked; touchEnded then runs its full course, so the
  // touch-ended event follows the cancelled one.
  doEventTouchCancelled(fillEvent(touch, touch.getLocation(), touchInParentSpace(touch)));
  touchEnded(touch);
}

void KQBase::resetVariable() {
  // If a node that is not exclusive has since claimed the id for finger 1, the end of finger 0
  // here must leave that claim alone.
  if (trackedTouchId_ != -1 && globalMovingTouchId == trackedTouchId_) globalMovingTouchId = -1;
  touching_ = false;
  trackedTouchId_ = -1;
}

// ---- Pressed state and selection ---------------------------------------------------------------

void KQBase::setEffect(bool on) {
  if (hasSelectedMarker()) {
    if (on) loadSpriteTextureAddSuffix(selectedMarker_.c_str(), selectedName_, selectedFlag_);
    else loadSpriteTextureRemoveSuffix(selectedMarker_.c_str(), selectedFlag_);
  }
  if (selectedFrameEffect) showSelectedFrame(on);
  if (colorEffect) setColor2(on ? selectedColor : engine::Color3B::white());
  if (opacityEffect) setOpacity2(on ? selectedOpacity : 255);
}

void KQBase::setIsSelected(bool selected) {
  selected_ = selected;
  setEffect(selected);
  if (selected && toggleSelect && singleSelect) {
    // The former holder gets its own selected event before this node does. The call goes no
    // deeper, because passing false skips this block.
    if (toggleSelectedObj && toggleSelectedObj != this) toggleSelectedObj->setIsSelected(false);
    toggleSelectedObj = this;
  }
  // Fires on deselection too, so handlers must ask getIsSelected().
  doEventSelected();
}

void KQBase::showSelectedFrame(bool on) {
  engine::Node* node = nodeInstance();
  if (!frameCorners_[0]) {
    for (int i = 0; i < 4; ++i) {
      engine::Sprite* corner = engine::Sprite::create(SELECTED_FRAME_FILE);
      // When the picture cannot be made for the first corner, no frame is shown and the next call
      // tries again.
      if (!corner) return;
      // The corners run clockwise from the top left, which uses the picture unflipped: 1 and 2 are
      // on the right, 2 and 3 at the bottom.
      corner->setFlipX(i == 1 || i == 2);
      corner->setFlipY(i == 2 || i == 3);
      node->addChild(corner);
      frameCorners_[i] = corner;
    }
  }
  for (auto& corner : frameCorners_) corner->setVisible(on);
  // Must follow the visibility change, as hidden corners are not placed.
  resetSelectedFramePos();
}

// Places the corners from the current content rect, so it has to be called again when that rect
// changes while the frame is shown.
void KQBase::resetSelectedFramePos() {
  if (!frameCorners_[0] || !frameCorners_[0]->isVisible()) return;
  const engine::Rect r = getContentRectNotTransform();
  const engine::Vec2 corners[4] = {{r.origin.x, r.origin.y + r.size.height},
                                   {r.origin.x + r.size.width, r.origin.y + r.size.height},
                                   {r.origin.x + r.size.width, r.origin.y},
                                   {r.origin.x, r.origin.y}};
  for (int i = 0; i < 4; ++i) frameCorners_[i]->setPosition(corners[i]);
}

// ---- Settings -------------------------------------------------------------------------------------

void KQBase::setCustomizeTouchRect(const engine::Rect& rect, bool inNodeSpace) {
  customizeTouchRect = rect;
  customRectInNodeSpace_ = inNodeSpace;
  // A separate flag, so cancelling the custom rect leaves its values readable.
  customTouchRectSet_ = true;
}

// Leaves the marker and the selected frame alone, so a node with a marker still swaps pictures
// when pressed.
void KQBase::noClickMoveEffect() {
  moveEffect = clickEffect = opacityEffect = colorEffect = false;
  selectedColor = engine::Color3B::white();
  selectedOpacity = 255;
}

// Sets the pressed opacity to 180, not the 200 a new node starts with, so this does not return a
// node to its initial settings.
void KQBase::defaultClickMoveEffect() {
  moveEffect = clickEffect = opacityEffect = colorEffect = true;
  selectedColor = {166, 166, 166};
  selectedOpacity = 180;
}

void KQBase::setSelectedSpriteSuffix(const char* marker, const char* name, bool flag) {
  // A null marker turns the picture swap off, while a null name keeps the earlier name.
  selectedMarker_ = marker ? marker : "";
  if (name) selectedName_ = name;
  selectedFlag_ = flag;
}

// Only stores the values; subclasses read them through disabledMarker() and disabledName().
void KQBase::setDisabledSpriteSuffix(const char* marker, const char* name) {
  disabledMarker_ = marker ? marker : "";
  if (name) disabledName_ = name;
}
