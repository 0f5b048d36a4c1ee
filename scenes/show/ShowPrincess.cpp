// The show's princess: her layer, her figure and her blink.
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "scenes/common/GameState.h"
#include "scenes/show/Show.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"

namespace {

// Together with the 0.2 s of closed eyes this makes a cycle of 3.2 s, the first blink coming 3 s
// after the action starts.
constexpr float kBlinkInterval = 3;
constexpr float kBlinkLength = 0.2f;
constexpr float kPhoneScale = 0.95f;
// Where a touch takes her, in her layer's own space.
constexpr engine::Rect kPrincessTouchRect{215, 120, 264, 904};

}  // namespace

// Must run before the first toChangeBg(), since the stage finds her through g_modelToShow. If the
// layer cannot be created, princess_ stays null and the scene goes on without her.
void Show::initModelLayer() {
  princess_ = KQLayer::create();
  if (!princess_) return;
  const engine::Size w = engine::Director::shared().getWinSize();
  princess_->setAnchorPoint({0.5f, 0.5f});
  princess_->setPosition((w.width - 680) / 2 - 110, (w.height - 1130) / 2 - 50);
  if (KQUtils::isIPhone5()) princess_->setScale(kPhoneScale);
  // The result is not checked: the layer is published even when the figure is incomplete. A figure
  // without a closed-eye picture simply never blinks, as winkEye() then starts nothing.
  figure_.build(princess_.get(), PrincessFigure::stageDef());
  g_modelToShow = princess_.get();

  princess_->moveAble = true;
  princess_->clickAble = true;
  princess_->noClickMoveEffect();
  princess_->touchPriority = PRINCESS_TOUCH_PRIORITY;
  princess_->swallowTouches = true;
  princess_->setCustomizeTouchRect(kPrincessTouchRect, true);
  princess_->setOnTouchAble(this, &Show::onModelTouch);
  princess_->saveCurrentPosition();
  princess_->saveCurrentScale();
}

void Show::onModelTouch(engine::Node* node, const engine::Touch&) {
  if (node) node->setScaleX(-node->getScaleX());
}

void Show::winkEye() {
  KQSprite* eyes = figure_.closedEye();
  if (!eyes) return;
  // The action runs on the closed-eye picture, not on the scene, so it travels with her layer
  // between stages. This is why she must be detached without clean-up, which would end the
  // blinking.
  eyes->runAction(engine::RepeatForever::create(engine::Sequence::create({
      engine::DelayTime::create(kBlinkInterval),
      engine::CallFunc::create(this, &Show::closedEye),
      engine::DelayTime::create(kBlinkLength),
      engine::CallFunc::create(this, &Show::openEye),
  })));
}

void Show::closedEye() { figure_.closeEyes(); }

void Show::openEye() { figure_.openEyes(); }
