// The street's side of the daily duties: the bubble suggesting the next open
// duty, the duty dialog listing the day's four with their states, the loss
// dialog of a lost game, and opening a duty's game or room.
#include <cstdlib>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/files/UserDefaults.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/BridgeActions.h"
#include "engine/scene/Director.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/street/DailyBonus.h"
#include "scenes/street/Street.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"
#include "toolkit/skeleton/KQSkeletonAnimation.h"
#include "ui/TNModalDialog.h"

namespace {

const engine::Vec2 kBubblePosition(360, 540);
constexpr float kBubbleScale = 0.6f;
constexpr int kBubblePriority = -999;
constexpr float kBubbleSeconds = 5;
const engine::Vec2 kGoodsPosition(110, 95);
constexpr float kGoodsScale = 0.6f;
constexpr int kGoodsZOrder = 10;
constexpr int kParticleZOrder = 99;
constexpr int kCloseButtonPriority = -128;
// The close and icon priorities step from -128 through -200 to -250, following the stacking: the
// loss dialog lies over the duty icons. Keep that order when changing one of them.
constexpr int kLoseCloseButtonPriority = -250;
constexpr int kOpenIconPriority = -200;
constexpr int kSalonIconTag = 400;
// Game icons sit in slots 2 to 4, so their tags are 401 to 403, right after the salon icon's 400.
constexpr int kGameIconTagBase = 399;
constexpr engine::Color3B kDoneTint{150, 150, 150};
constexpr int kGamesPerDay = 3;

engine::UserDefaults& store() { return engine::UserDefaults::shared(); }

engine::Vec2 windowCentre() {
  const engine::Size w = engine::Director::shared().getWinSize();
  return {w.width / 2, w.height / 2};
}

// The duty a picture names by the digits after `prefix` in its file name
// ("games/duty/goods005.png" with "goods": 5), or 0.
int dutyNamedBy(const KQSprite* picture, const std::string& prefix) {
  if (!picture) return 0;
  const std::string name = KQUtils::getFileName(picture->getSpriteFileName());
  if (!KQUtils::startWith(name, prefix)) return 0;
  // Reading stops at the first character that is not a digit, so with an empty prefix "003.png"
  // gives 3. A name without digits gives 0, which dutyScene turns into -1.
  return std::atoi(name.c_str() + prefix.size());
}

// The scene of a duty, or -1.
int dutyScene(int duty) {
  // Relies on the four game scenes being numbered in a row: duty 3 opens the scene two after
  // SCENE_GAME001.
  if (duty >= DailyBonus::DUTY_GAME_FIRST && duty <= DailyBonus::DUTY_GAME_LAST) return SCENE_GAME001 + duty - 1;
  switch (duty) {
    case DailyBonus::DUTY_SPA: return SCENE_SPA;
    case DailyBonus::DUTY_MAKE_UP: return SCENE_MAKE_UP;
    case DailyBonus::DUTY_DRESS_UP: return SCENE_DRESS_UP;
    // The show duty, 8, ends here as well as unknown numbers, so openDuty logs it and stays on the
    // street.
    default: return -1;
  }
}

// A layout centred in the window inside a modal dialog added to `parent`.
TNModalDialog* openCentredDialog(engine::Node* parent, KQLayerJson* layout, int zOrder) {
  // The anchor is moved to the middle and made to count, so the layout is centred whatever its
  // size. When no modal dialog can be made, nothing joins `parent` and the result is null.
  layout->setAnchorPoint({0.5f, 0.5f});
  layout->ignoreAnchorPointForPosition(false);
  layout->setPosition(windowCentre());
  TNModalDialog* dialog = TNModalDialog::create(layout);
  if (!dialog) return nullptr;
  parent->addChild(dialog, zOrder);
  dialog->show(TNModalDialogAnimationTypeZoom);
  return dialog;
}

}  // namespace

void Street::initDutyGameInt() { DailyBonus::initDutyGameInt(); }

void Street::openDuty(int duty) {
  const int scene = dutyScene(duty);
  // The -1 of an unknown duty is caught before the factory lookup, and a scene without a factory
  // is refused too, so the player stays on the street.
  if (scene < 0 || !sceneFactory(scene)) {
    engine::logInfo("KQUtils", "%s: %s %d", "openDuty", "the duty's scene is not built yet:", duty);
    return;
  }
  if (duty <= DailyBonus::DUTY_GAME_LAST) showSceneNumber(scene);
  else gotoScene(scene);
}

// ---- The bubble --------------------------------------------------------------------------

void Street::createBubbleWihtDuty() {
  const std::string today = KQUtils::getSystemYMD();
  // The street has normally just stored today's date through initDutyGameInt, which resets the
  // count itself, so this takes effect only if the date has moved on since.
  if (std::atoll(store().getString(DailyBonus::KEY_LAST_DAY).c_str()) < std::atoll(today.c_str())) {
    store().setInt(DailyBonus::KEY_BUBBLE_COUNT, 1);
  }
  // The count walks through the day: 1 is the salon duty, 2 to 4 are the three games in order, 5
  // is the end. With game 2 left out the games are 1, 3 and 4, so count 3 suggests game 3.
  const int n = store().getInt(DailyBonus::KEY_BUBBLE_COUNT, 1);
  if (n >= DailyBonus::BUBBLE_NONE) return;

  int duty = 0;
  if (n <= 1) {
    // Advanced before the state is tested, unlike for the games below: a salon duty already done
    // costs this visit its bubble, but the next visit goes on to the first game.
    store().setInt(DailyBonus::KEY_BUBBLE_COUNT, 2);
    store().flush();
    if (DailyBonus::salonState() != DailyBonus::STATE_OPEN) return;
    duty = DailyBonus::salonDuty();
  } else {
    int games[kGamesPerDay];
    DailyBonus::dutyGames(games);
    duty = games[n - 2];
    // A finished game stalls the bubbles until the next day.
    if (DailyBonus::gameState(duty) != DailyBonus::STATE_OPEN) return;
    store().setInt(DailyBonus::KEY_BUBBLE_COUNT, n + 1);
    store().flush();
  }

  KQSprite* bubble = KQSprite::create("show/street/bubble.png");
  KQSprite* goods = KQSprite::create(KQUtils::createFileName("games/duty/goods", duty));
  if (!bubble || !goods) {
    engine::logError("KQUtils", "%s: %s %d", "createBubbleWihtDuty", "no bubble pictures for duty", duty);
    return;
  }
  bubble_ = bubble;
  bubble->setPosition(kBubblePosition);
  bubble->setScale(kBubbleScale);
  bubble->setOnClick(this, &Street::dutyBubbleOnClick);
  bubble->touchPriority = kBubblePriority;
  bubble->swallowTouches = true;
  goods->setPosition(kGoodsPosition);
  goods->setScale(kGoodsScale);
  // The tag is how dutyBubbleOnClick finds this picture again, and the duty is then read from its
  // file name.
  bubble->addChild(goods, kGoodsZOrder, TAG_GOODS);
  addChild(bubble, BUBBLE_Z_ORDER);
  // After five seconds the bubble is hidden but not removed, since hideDutyParticle still needs
  // its position as the starting point.
  bubble->runAction(engine::Sequence::create({engine::DelayTime::create(kBubbleSeconds), engine::Hide::create(),
                                              engine::CallFunc::create(this, &Street::hideDutyParticle)}));
}

void Street::hideDutyParticle() {
  // The particle flies once per street scene at most. The flag is set only after the particle
  // loads, and forgetDutyParticle leaves it set, so opening the duty dialog does not bring the
  // particle back.
  if (particleFlown_ || !bubble_ || !dutyButton_) return;
  engine::ParticleSystem* particle = engine::ParticleSystem::create("particles/desktop.plist");
  if (!particle) return;
  particleFlown_ = true;
  dutyParticle_ = particle;
  particle->setAnchorPoint({0.5f, 0.5f});
  particle->setPosition(bubble_->getPosition());
  const engine::Rect button = dutyButton_->getBoundingBox();
  const engine::Vec2 at = dutyButton_->getPosition();
  // This is the middle of the button when its position is its top left corner: at (20, 700) with a
  // box of 100 by 80 the target is (70, 660).
  const engine::Vec2 target(at.x + button.size.width / 2, at.y - button.size.height / 2);
  addChild(particle, kParticleZOrder);
  particle->runAction(engine::MoveTo::create(TO_SCALE_WIDTH, target));
}

void Street::forgetDutyParticle() {
  if (!dutyParticle_) return;
  dutyParticle_->stopSystem();
  dutyParticle_->removeFromParent();
  dutyParticle_ = nullptr;
}

void Street::dutyBubbleOnClick(engine::Node* bubble, const engine::Touch&) {
  // SalonDuty counts taps only while this flag is set, so it is raised before the room opens. A
  // mini-game's bubble sets it as well.
  g_flagDutySalonBool = true;
  const int duty = dutyNamedBy(dynamic_cast<KQSprite*>(bubble ? bubble->getChildByTag(TAG_GOODS) : nullptr), "goods");
  openDuty(duty);
}

// ---- The duty dialog -----------------------------------------------------------------------

void Street::dutyOnClick(engine::Node*, const engine::Touch&) {
  KQUtils::playEffect("button");
  initDuty();
  forgetDutyParticle();
}

void Street::initDuty() {
  // One duty dialog at a time: dutyDialog_ stays set until the close button clears it.
  if (dutyDialog_) return;
  KQLayerJson* layout = KQLayerJson::create(DUTY_LAYOUT);
  if (!layout || !layout->getSubNodeByKey("closeButton")) {
    // Without its close button the dialog would hold the player forever.
    engine::logError("KQUtils", "%s: %s %s", "initDuty", "no closeButton in", DUTY_LAYOUT);
    return;
  }
  layout->clickAble = true;
  layout->setSubNodeOnClick("closeButton", this, &Street::dutyCloseButtonOnClick, 1, kCloseButtonPriority, true);
  // Kept before the icons are added, because addDutyIcon looks up its places in dutyLayout_.
  dutyLayout_ = layout;
  dutyDialog_ = openCentredDialog(this, layout, DUTY_DIALOG_Z_ORDER);

  // Repeated here because the street may have stayed open past midnight; the icons then show the
  // new day's duties and states.
  DailyBonus::initDutyGameInt();
  addDutyIcon(DailyBonus::salonDuty(), 1, DailyBonus::salonState());
  int games[kGamesPerDay];
  DailyBonus::dutyGames(games);
  // Slot 1 is the salon duty's, so the games start at slot 2: with game 2 left out, slots 2, 3 and
  // 4 show games 1, 3 and 4.
  for (int k = 0; k < kGamesPerDay; ++k) addDutyIcon(games[k], k + 2, DailyBonus::gameState(games[k]));
}

void Street::addDutyIcon(int duty, int slot, int state) {
  const std::string slotKey = KQUtils::stringAddInt("duty", slot, 3);
  engine::Node* place = dutyLayout_->getSubNodeByKey(slotKey);
  // The file name does more than pick the picture: dutyGameOnClick reads the duty and its state
  // key back from it, so renaming these files breaks the taps.
  KQSprite* icon = KQSprite::create(KQUtils::createFileName("games/duty/", duty));
  if (!place || !place->getParent() || !icon) {
    engine::logError("KQUtils", "%s: %s %s", "initDuty", "no place or icon for", slotKey.c_str());
    return;
  }
  icon->setPosition(place->getPosition());
  icon->setOnClick(this, &Street::dutyGameOnClick);
  const bool salon = slot == 1;
  // Priorities before the icon joins the running dialog, which registers it.
  if (state == DailyBonus::STATE_OPEN) {
    // STATE_OPEN is -1, so a duty nobody has written a state for lands here too.
    icon->touchPriority = kOpenIconPriority;
  } else if (state == DailyBonus::STATE_WON) {
    if (engine::Node* tick = dutyLayout_->getSubNodeByKey(slotKey + "ok")) tick->setVisible(true);
  } else {
    icon->setColor(kDoneTint);
    // A lost game still takes taps, because its tap opens the loss dialog, but without the click
    // movement. A lost salon duty is only tinted and keeps its default priority.
    if (!salon) {
      icon->touchPriority = kOpenIconPriority;
      icon->noClickMoveEffect();
    }
  }
  place->getParent()->addChild(icon, place->getZOrder(), salon ? kSalonIconTag : slot + kGameIconTagBase);
}

void Street::dutyCloseButtonOnClick(engine::Node*, const engine::Touch&) {
  KQUtils::playEffect("button");
  if (dutyDialog_) dutyDialog_->close(true);
  // Both references are dropped so that the next tap on the duty button passes initDuty's guard
  // and builds a fresh dialog with current states.
  dutyDialog_ = nullptr;
  dutyLayout_ = nullptr;
}

void Street::dutyGameOnClick(engine::Node* icon, const engine::Touch&) {
  KQUtils::playEffect("button");
  g_flagDutySalonBool = true;
  auto* picture = dynamic_cast<KQSprite*>(icon);
  if (!picture) return;
  // The third character of "00N.png" names the state key; the salon icons
  // (005 to 007) name keys nothing writes, which read as open.
  const std::string name = KQUtils::getFileName(picture->getSpriteFileName());
  // For "003.png" the character is "3" and the key "gameBool3", the one gameStateKey builds for
  // game 3. A name shorter than three characters leaves the bare prefix.
  const std::string key = DailyBonus::KEY_GAME_BOOL_PREFIX + (name.size() > 2 ? name.substr(2, 1) : "");
  // Only a recorded loss leads to the loss dialog; an open or a won state goes on to the duty
  // itself.
  if (store().getInt(key, DailyBonus::STATE_OPEN) != DailyBonus::STATE_LOST) {
    KQUtils::callaction_void(engine::bridge::HIDE_MORE_GAME_BUTTON, "");
    openDuty(dutyNamedBy(picture, ""));
    return;
  }
  showLoseDialog(picture);
}

// Uses the loss layout as a plain layer rather than as a DailyBonus, so no result is recorded, no
// "fail" sound plays, and its close button returns to the duty dialog instead of changing the
// scene.
void Street::showLoseDialog(KQSprite* icon) {
  KQLayerJson* layout = KQLayerJson::create(DailyBonus::LOSE_LAYOUT);
  if (!layout || !layout->getSubNodeByKey("buttonClose")) {
    engine::logError("KQUtils", "%s: %s %s", "dutyGameOnClick", "no buttonClose in", DailyBonus::LOSE_LAYOUT);
    return;
  }
  layout->setSubNodeOnClick("buttonClose", this, &Street::dutyLoseDialogCloseButtonOnClick, 1,
                            kLoseCloseButtonPriority, true);
  loseDialog_ = openCentredDialog(this, layout, LOSE_DIALOG_Z_ORDER);
  icon->setColor(kDoneTint);
  // The duty dialog underneath is disabled while the loss dialog is up;
  // dutyLoseDialogCloseButtonOnClick enables it again, so the two calls belong together.
  if (dutyDialog_) dutyDialog_->setEnabled(false, false);
}

void Street::dutyLoseDialogCloseButtonOnClick(engine::Node*, const engine::Touch&) {
  if (loseDialog_) loseDialog_->close(true);
  loseDialog_ = nullptr;
  if (dutyDialog_) dutyDialog_->setEnabled(true, false);
}
