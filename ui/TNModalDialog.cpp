/*
 * Shows a content node above a mask that covers the window, and claims touches that fall outside
 * the content. Showing and closing each start two independent effects, the content's animation and
 * a timer that fades the mask, while closing hides the dialog itself after a fixed delay. The
 * content's enabled state tells whether the dialog is showing, so that ends as soon as closing
 * begins, although the dialog stays visible until the delay runs out.
 */
#include "ui/TNModalDialog.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "toolkit/KQInstantActions.h"
#include "toolkit/KQUtils.h"

TNModalDialog* TNModalDialog::create(KQBase* content) {
  if (!content) return nullptr;
  return engine::createWith<TNModalDialog>([&](TNModalDialog& d) { return d.init(content); });
}

bool TNModalDialog::init(KQBase* content) {
  if (!content || !KQLayer::init()) return false;
  // The dialog stays hidden until show, which relies on this because it ignores a visible dialog.
  setVisible(false);
  clickAble = true;
  noClickMoveEffect();
  swallowTouches = true;
  touchPriority = TOUCH_PRIORITY;

  engine::ColorLayer* mask = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 0});
  if (!mask) return false;
  mask_ = mask;
  addChild(mask);

  engine::Node* node = content->nodeInstance();
  contentNode_ = node;
  content_ = content;
  // Taken before any fade can change it; doShowAnimation restores this value.
  contentOpacity_ = node->getOpacity();
  // The pop animations and the zoom-in work from this scale, so the content must have its intended
  // scale before it is passed in.
  content->saveCurrentScale();
  content->clickAble = true;
  content->noClickMoveEffect();
  content->swallowTouches = true;
  content->touchPriority = CONTENT_TOUCH_PRIORITY;
  // Disabled content is what isShowing reads as not showing.
  content->setEnabled(false, true);
  addChild(node);
  return true;
}

bool TNModalDialog::isShowing() const { return content_->isEnabled(); }

// ---- Touches -------------------------------------------------------------------------

bool TNModalDialog::containsTouchLocation(const engine::Touch& touch) {
  // Inverted on purpose: the dialog's own touch area is everything outside the content.
  return !content_->containsTouchLocation(touch);
}

bool TNModalDialog::touchBegan(const engine::Touch& touch) {
  // A hidden or disabled dialog claims nothing, and a touch on the content is left to the content.
  if (!KQUtils::isVisibleInParent(this) || !enabled || !containsTouchLocation(touch)) return false;
  // The base follows one touch as a possible click; any further touch
  // outside the content is still claimed, so nothing behind the dialog sees it.
  if (clickTouchId_ == -1 && KQBase::touchBegan(touch)) clickTouchId_ = touch.getID();
  return true;
}

void TNModalDialog::touchMoved(const engine::Touch& touch) {
  if (isTrackedTouch(touch)) KQBase::touchMoved(touch);
}

void TNModalDialog::touchEnded(const engine::Touch& touch) {
  if (!isTrackedTouch(touch)) return;
  // Forgotten before the base handles the end, so the next touch outside can be followed as a
  // click.
  clickTouchId_ = -1;
  KQBase::touchEnded(touch);
}

// The base ends a cancelled touch through touchEnded, which forgets it.
void TNModalDialog::touchCancelled(const engine::Touch& touch) {
  // The id is not cleared here: touchEnded, which the base calls, would then take the touch for an
  // untracked one and drop it.
  if (isTrackedTouch(touch)) KQBase::touchCancelled(touch);
}

// ---- Showing and closing -------------------------------------------------------------------

void TNModalDialog::show(int type) {
  // A closing dialog is still visible until its Hide step, so a call during that time does
  // nothing.
  if (isVisible()) return;
  // Any type other than pop falls back to zoom, and close later uses the same choice.
  animationType_ = type == TNModalDialogAnimationTypePop ? TNModalDialogAnimationTypePop : TNModalDialogAnimationTypeZoom;
  // Hidden until the Show step that opens the content's animation.
  contentNode_->setVisible(false);
  content_->setEnabled(true, true);
  setVisible(true);

  const engine::Size window = engine::Director::shared().getWinSize();
  // The mask is a child, so the window is converted into the dialog's space: for an unscaled
  // dialog whose origin is at (100, 50) in the world, the mask starts at (-100, -50). It is worked
  // out on each show, so a dialog moved between shows is still covered.
  const engine::Rect cover = worldToNodeTransform().apply(engine::Rect(0, 0, window.width, window.height));
  mask_->setPosition(cover.origin);
  mask_->setContentSize(cover.size);

  // A fade-out may still be scheduled from the last close; both timers together would pull
  // maskOpacity_ in opposite directions.
  stopFadeTimer();
  schedule(engine::Handler<void(float)>(this, &TNModalDialog::onFadeInTimer), FADE_TICK);
  doShowAnimation(animationType_);
}

void TNModalDialog::close(bool remove) {
  // A second close returns here and does not restart the delays.
  if (!isShowing()) return;
  content_->setEnabled(false, true);

  stopAllActions();
  if (remove) {
    // Delays in a sequence add up, so the second wait is just the remainder and removal comes
    // REMOVE_DELAY after the call.
    runAction(engine::Sequence::create({engine::DelayTime::create(HIDE_DELAY), engine::Hide::create(),
                                        engine::DelayTime::create(REMOVE_DELAY - HIDE_DELAY),
                                        KQActionRemove::create()}));
  } else {
    runAction(engine::Sequence::create({engine::DelayTime::create(HIDE_DELAY), engine::Hide::create()}));
  }

  stopFadeTimer();
  schedule(engine::Handler<void(float)>(this, &TNModalDialog::onFadeOutTimer), FADE_TICK);
  doCloseAnimation(animationType_);
}

void TNModalDialog::doShowAnimation(int type) {
  const float sx = content_->getSavedScaleX();
  const float sy = content_->getSavedScaleY();
  engine::Node* node = contentNode_.get();
  node->stopAllActions();
  // Each show starts from half the saved scale, whatever scale the last close left behind.
  node->setScale(sx * 0.5f, sy * 0.5f);
  // A zoom-out close faded the content; it comes back at its own opacity.
  node->setOpacity(contentOpacity_);
  if (type == TNModalDialogAnimationTypePop) {
    // For a saved scale of 1 the content goes from 0.5 to 1.2, then 0.8, then 1, in 0.4 s.
    node->runAction(engine::Sequence::create({engine::Show::create(), engine::ScaleTo::create(0.2f, sx * 1.2f, sy * 1.2f),
                                              engine::ScaleTo::create(0.1f, sx * 0.8f, sy * 0.8f),
                                              engine::ScaleTo::create(0.1f, sx, sy)}));
  } else {
    node->runAction(engine::Sequence::create(
        {engine::Show::create(), engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, sx, sy))}));
  }
}

// Ends with the content hidden. Hiding the dialog and its mask is left to the sequence in close,
// which runs on the dialog and not on the content.
void TNModalDialog::doCloseAnimation(int type) {
  const float sx = content_->getSavedScaleX();
  const float sy = content_->getSavedScaleY();
  engine::Node* node = contentNode_.get();
  node->stopAllActions();
  if (type == TNModalDialogAnimationTypePop) {
    node->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, sx * 1.3f, sy * 1.3f),
                                              engine::ScaleTo::create(0.2f, sx * 0.1f, sy * 0.1f),
                                              engine::Hide::create()}));
  } else {
    // The zoom-out ends at scale 0.5 itself, whatever the content's own scale.
    node->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::FadeOut::create(0.5f),
                                engine::EaseBackIn::create(engine::ScaleTo::create(0.5f, 0.5f))}),
         engine::Hide::create()}));
  }
}

// ---- Mask fade --------------------------------------------------------------------------------

void TNModalDialog::setMaskOpacity(float opacity) {
  // The float keeps the fractions between ticks that the cast to a byte drops; steps below 1 would
  // otherwise be lost. The clamp also keeps the cast in range.
  maskOpacity_ = std::clamp(opacity, 0.0f, static_cast<float>(MASK_OPACITY));
  mask_->setOpacity(static_cast<uint8_t>(maskOpacity_));
}

void TNModalDialog::onFadeInTimer(float dt) {
  setMaskOpacity(maskOpacity_ + MASK_FADE_SPEED * dt);
  // The clamp makes the value land exactly on the limit, so this test is met and the timer ends.
  if (maskOpacity_ >= MASK_OPACITY) stopFadeTimer();
}

void TNModalDialog::onFadeOutTimer(float dt) {
  setMaskOpacity(maskOpacity_ - MASK_FADE_SPEED * dt);
  if (maskOpacity_ <= 0) stopFadeTimer();
}

// Stops both directions, so callers need not know which fade is running.
void TNModalDialog::stopFadeTimer() {
  unschedule(engine::Handler<void(float)>(this, &TNModalDialog::onFadeInTimer));
  unschedule(engine::Handler<void(float)>(this, &TNModalDialog::onFadeOutTimer));
}
