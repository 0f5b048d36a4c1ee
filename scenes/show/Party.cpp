/*
 * Gives the stage a light that pulses without end, and silences running effects once the base
 * class has entered.
 */
#include "scenes/show/Party.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"

void Party::initDecorations() {
  KQSprite* flicker = layout_->getSubSpriteByKey(FLICKER_KEY);
  if (!flicker) {
    engine::logWarning("Party", "the layout has no \"%s\"; the hall does not sparkle", FLICKER_KEY);
    return;
  }
  flicker->runAction(engine::RepeatForever::create(engine::Sequence::create({
      engine::FadeIn::create(0.2f),
      engine::DelayTime::create(0.2f),
      engine::FadeOut::create(0.2f),
  })));
}

void Party::onEnter() {
  ShowStage::onEnter();
  // Runs after the base's entry, so an effect started there is cut off too.
  KQUtils::stopAllEffect();
}
