/*
 * Adds blinking lights to a show stage: a fixed set on the room picture, and one on the princess
 * chosen by her tiara number. The room's lights are children of the layout's background and run by
 * themselves once started. The tiara light is a child of the shared princess node, so it is
 * tracked through a weak reference and replaced when another is asked for.
 */
#include "scenes/show/ChangeRoom.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "scenes/common/GameState.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"

namespace {

constexpr const char* kTag = "ChangeRoom";
// The mirror lights, in the room picture's own space.
constexpr engine::Vec2 kFlickerPoints[] = {{300, 725}, {350, 690}, {323, 735}, {456, 680},
                                           {125, 725}, {300, 543}, {296, 500}};
constexpr const char* kTiaraLightFolder = "makeUp/tiara/tiaraAni/";
constexpr engine::Vec2 kTiaraLightPoint{432, 928};
// The tiara pictures are drawn at 4.5 times the size they are shown at.
constexpr float kTiaraLightScale = 0.22222222f;

}  // namespace

void ChangeRoom::initDecorations() {
  KQSprite* room = layout_->getSubSpriteByKey("bg");
  if (!room) {
    engine::logWarning(kTag, "the layout has no \"bg\"; no mirror lights");
    return;
  }
  for (const engine::Vec2& point : kFlickerPoints) {
    KQSprite* flicker = KQSprite::create(FLICKER_FILE);
    // The points share one picture file, so a failure here would repeat for the rest.
    if (!flicker) return;
    flicker->setPosition(point);
    room->addChild(flicker, FLICKER_Z_ORDER);
    // One cycle lasts 0.5 + 0.3 + 0.5 + 0.3 = 1.6 seconds, and the lights blink together because
    // they start together.
    flicker->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        engine::FadeOut::create(0.3f),
        engine::DelayTime::create(0.5f),
        engine::FadeIn::create(0.3f),
    })));
  }
}

void ChangeRoom::initModel() {
  ShowStage::initModel();
  // tiaraLight adds the 1 back: tiara 3 is passed as 2 and looks up picture number 3.
  tiaraLight(g_flagTiara - 1);
}

void ChangeRoom::tiaraLight(int index) {
  // Removed before the file check, so changing to a tiara without a light also puts out the old
  // one.
  if (KQSprite* old = tiaraLight_.get()) old->removeFromParent();
  tiaraLight_ = nullptr;
  engine::Node* princess = g_modelToShow;
  const std::string file = KQUtils::createFileName(kTiaraLightFolder, index + 1);
  if (!princess || !KQUtils::fileExists(file)) return;
  KQSprite* light = KQSprite::create(file);
  if (!light) return;
  light->setPosition(kTiaraLightPoint);
  light->setScale(kTiaraLightScale);
  princess->addChild(light, TIARA_LIGHT_Z_ORDER);
  light->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::FadeOut::create(0.2f), engine::FadeIn::create(0.2f)})));
  tiaraLight_ = light;
}
