// KQScrollLayer: dragging the strip (with a rubber band past its ends),
// settling on release (page turns, flings with overshoot, spring-back),
// item clicks and dragging an item out of the strip.
#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "toolkit/widgets/KQScrollLayer.h"

// ---- Dragging the strip -----------------------------------------------------------------------------

void KQScrollLayer::doEventTouchAble(const engine::Touch& touch) {
  // A press during settling halts the strip where it is, and the stop callback at the end of that
  // sequence is dropped with it.
  stopAllActions();
  itemDragging_ = false;
  bandedPending_ = false;
  bandedThisDrag_ = false;
  // Kept in the parent's space, because the strip's own space moves with the strip and would
  // distort the next difference.
  lastTouchPoint_ = touchInParentSpace(touch);
  KQLayer::doEventTouchAble(touch);
}

// Works out the step since the last touch point and, past an end or after banding, proposes its
// own target to the base. That target waits in bandedPosition_ until doEventMoving applies it.
bool KQScrollLayer::doEventWillMoveTo(const KQTouchEvent& event) {
  // Cleared first, so that a refused move, or one left to the base, leaves no old correction
  // behind for doEventMoving.
  bandedPending_ = false;
  if (limitScroll_ || !event.touch) return KQLayer::doEventWillMoveTo(event);
  const engine::Vec2 point = touchInParentSpace(*event.touch);
  const float d = axisOf(point - lastTouchPoint_);
  // Stored before the code below can return to the base, so that the first banded step is measured
  // from the latest touch and not from the press.
  lastTouchPoint_ = point;
  const float position = axisOf(getPosition());
  const float lo = getMinPosition(), hi = getMaxPosition();
  // Past an end the strip follows the finger less the further it is pulled.
  // Once banded, the strip no longer lies at its start plus the finger's
  // travel, so back within its ends it follows the finger from where it is.
  float next;
  // At OVERSHOOT past the end the factor is 1/2, so a finger step of 10 moves the strip 5; nearer
  // the end it approaches 10. The position before the step decides, so the step that crosses an
  // end is not damped.
  if (position < lo) next = position + d * OVERSHOOT / (std::fabs(position - lo) + OVERSHOOT);
  else if (position > hi) next = position + d * OVERSHOOT / (std::fabs(position - hi) + OVERSHOOT);
  else if (bandedThisDrag_) next = position + d;
  else return KQLayer::doEventWillMoveTo(event);
  KQTouchEvent proposed = event;
  proposed.position = withAxis(event.position, next);
  // The base judges the banded target, not the finger's. If it refuses, bandedPending_ is still
  // false and no correction follows.
  if (!KQLayer::doEventWillMoveTo(proposed)) return false;
  // The base behaviour moves to its own target first; doEventMoving corrects it.
  bandedPending_ = true;
  // Stays set until the next press, even once the strip is back within its ends.
  bandedThisDrag_ = true;
  bandedPosition_ = proposed.position;
  return true;
}

void KQScrollLayer::doEventMoving(const KQTouchEvent& event) {
  if (!bandedPending_) {
    KQLayer::doEventMoving(event);
    return;
  }
  bandedPending_ = false;
  setPosition(bandedPosition_);
  // The base gets a copy with the corrected position, so that what it sees agrees with setPosition
  // above.
  KQTouchEvent moved = event;
  moved.position = bandedPosition_;
  KQLayer::doEventMoving(moved);
}

void KQScrollLayer::doEventMoveEnded(const KQTouchEvent& event) {
  // itemDragging_ is read here before it is cleared below: a release that ends an item drag must
  // not turn a page or fling the strip.
  if (isEnabled() && !itemDragging_ && !scrollPaused_) updateScrollPosition(axisOf(event.offsetFromStartInWorld), event.duration);
  itemDragging_ = false;
  KQLayer::doEventMoveEnded(event);
}

bool KQScrollLayer::containsTouchLocation(const engine::Touch& touch) {
  // The window stays put while the strip moves: test in the parent's space.
  if (touchRectSet_) return touchRect_.containsPoint(touchInParentSpace(touch));
  return KQLayer::containsTouchLocation(touch);
}

// ---- Settling -------------------------------------------------------------------------------------------

void KQScrollLayer::onScrollStopedAction() { doEventScrollStoped(); }

void KQScrollLayer::doEventScrollStoped() { onScrollStoped_(this); }

// Without animation the stop is reported before this returns; with it, the report comes as the
// last step of the sequence, after 0.3 s.
void KQScrollLayer::moveStrip(float target, bool animated) {
  const engine::Vec2 to = withAxis(getPosition(), target);
  if (!animated) {
    setPosition(to);
    doEventScrollStoped();
    return;
  }
  runAction(engine::Sequence::create(
      {engine::MoveTo::create(0.3f, to), engine::CallFunc::create(this, &KQScrollLayer::onScrollStopedAction)}));
}

// Picks the resting place after a release: a page in page mode, otherwise a fling target, the
// nearer end when the strip was left past it, or the present position. With pageScrollAni_ off
// nothing settles and no stop is reported.
void KQScrollLayer::updateScrollPosition(float offset, int64_t duration) {
  if (!pageScrollAni_) return;
  const bool horizontal = isHScrollbox();
  if (pageMode) {
    // The axes have opposite signs: a horizontal strip goes forward on a negative offset, a
    // vertical one on a positive offset. Offsets up to PAGE_TURN_DISTANCE either way return to the
    // current page.
    const bool forward = horizontal ? offset < -PAGE_TURN_DISTANCE : offset > PAGE_TURN_DISTANCE;
    const bool backward = horizontal ? offset > PAGE_TURN_DISTANCE : offset < -PAGE_TURN_DISTANCE;
    if (forward) showNextPage();
    else if (backward) showPrevPage();
    else showCurrPage(true);
    return;
  }
  const float p = axisOf(getPosition());
  const float lo = getMinPosition(), hi = getMaxPosition();
  const float window = windowLength();
  const engine::Vec2 here = getPosition();
  float final = p;
  if (duration <= FLING_MAX_DURATION && std::fabs(offset) > FLING_DISTANCE) {
    // Whole-number division: a duration of 60 gives 3, so an offset of -100 carries the strip 300
    // further, 150 gives 1 and anything above 200 gives 0. Zero is caught before the division.
    const int64_t factor = duration == 0 ? 0 : 200 / duration;
    const float t = std::clamp(p + offset * static_cast<float>(factor), lo - window, hi + window);
    engine::CallFunc* stopped = engine::CallFunc::create(this, &KQScrollLayer::onScrollStopedAction);
    if (t >= lo && t <= hi) {
      final = t;
      runAction(engine::Sequence::create(
          {engine::EaseSineOut::create(engine::MoveTo::create(0.3f, withAxis(here, t))), stopped}));
    } else {
      // With lo = -500, a fling from -300 aimed at -600 rests at -500, after first running on to
      // -500 - OVERSHOOT.
      final = t < lo ? lo : hi;
      const float overshoot = t < lo ? lo - OVERSHOOT : hi + OVERSHOOT;
      engine::FiniteTimeAction* back = engine::EaseSineOut::create(engine::MoveTo::create(0.3f, withAxis(here, final)));
      // A limited strip may not pass its ends, so it eases straight to the end without the
      // overshoot step.
      if (limitScroll_) {
        runAction(engine::Sequence::create({back, stopped}));
      } else {
        runAction(engine::Sequence::create(
            {engine::EaseSineIn::create(engine::MoveTo::create(0.1f, withAxis(here, overshoot))), back, stopped}));
      }
    }
  } else if (p < lo || p > hi) {
    final = p < lo ? lo : hi;
    runAction(engine::Sequence::create({engine::MoveTo::create(0.2f, withAxis(here, final)),
                                        engine::CallFunc::create(this, &KQScrollLayer::onScrollStopedAction)}));
  } else {
    doEventScrollStoped();
  }
  // Pages and buttons are updated for the resting place at once, while the strip may still be on
  // its way there.
  if (lazyLoadPages) lazyLoadPage(static_cast<int>(getPageFromPosition(withAxis(here, final))), true);
  updateScrollButtons(final);
}

// ---- Items ---------------------------------------------------------------------------------------------------

void KQScrollLayer::onItemClick(engine::Node* item, const engine::Touch& touch) {
  // Items scrolled out of the window do not react.
  if (!touchRect_.containsPoint(touchInParentSpace(touch))) return;
  if (itemSelectMode && item) setSelectedItem(item->getTag());
  onItemClick_(item, touch);
}

// Starts a 0.3 s hold timer on the item. onItemDragTimer turns the hold into a drag unless
// onItemMoving or onItemTouchEnded stops the timer first, which they do by its tag.
void KQScrollLayer::onItemTouchAble(engine::Node* item, const engine::Touch& touch) {
  if (!dragEnabled_ || !item) return;
  itemDragTouch_ = touch;
  engine::Action* timer = engine::Sequence::create(
      {engine::DelayTime::create(0.3f), engine::CallFunc::create(this, &KQScrollLayer::onItemDragTimer)});
  timer->setTag(ITEM_DRAG_ACTION_TAG);
  item->runAction(timer);
}

void KQScrollLayer::onItemDragTimer(engine::Node* item) {
  // A handler that returns false vetoes the drag, and the strip stays free to scroll; with no
  // handler the drag goes ahead.
  if (onDragBegan_ && !onDragBegan_(item, itemDragTouch_)) return;
  // Both axes are locked so that the strip stays still while the item is dragged; onItemTouchEnded
  // restores them.
  moveX = moveY = false;
  itemDragging_ = true;
}

void KQScrollLayer::onItemMoving(engine::Node* item, const KQTouchEvent& event) {
  if (!dragEnabled_ || !item) return;
  if (itemDragging_) {
    onDragMoving_(item, event);
  } else if (std::fabs(axisOf(event.offsetFromStartInWorld)) > ITEM_DRAG_CANCEL_DISTANCE) {
    // Moving this far along the strip before the timer fires means scrolling, so the pending item
    // drag is dropped.
    item->stopActionByTag(ITEM_DRAG_ACTION_TAG);
  }
}

void KQScrollLayer::onItemTouchEnded(engine::Node* item, const KQTouchEvent& event) {
  if (!dragEnabled_ || !item) return;
  item->stopActionByTag(ITEM_DRAG_ACTION_TAG);
  // A touch that never became an item drag has locked no axis and has no drag to report. The flag
  // is left set for doEventMoveEnded, which reads it and clears it.
  if (!itemDragging_) return;
  restoreAxisMovement();
  onDragEnded_(item, event);
}
