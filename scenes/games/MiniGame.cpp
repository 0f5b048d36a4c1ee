/*
 * Holds what the mini-games share: the back button, the settings of the explanation dialog, the
 * music and the clearing up on leaving. Game004 starts the music once its entering transition is
 * done and calls onLeave as it exits.
 */
#include "scenes/games/MiniGame.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "toolkit/KQUtils.h"

// Returns null when the picture is missing, so the caller has to check.
KQSprite* MiniGame::createBackButton() {
  KQSprite* back = KQSprite::create("button/back.png");
  if (!back) {
    engine::logError("MiniGame", "button/back.png is missing; the game has no back button");
    return nullptr;
  }
  const engine::Director& director = engine::Director::shared();
  back->setScale(TO_SCALE_WIDTH);
  back->setAnchorPoint({0, 0.5f});
  // The anchor is at the middle of the left edge, so half the scaled height puts the button's top
  // at the window's top: 100 high at scale 0.5 lies 25 below it.
  back->setPosition(director.getVisibleOrigin().x,
                    director.getWinSize().height - back->getContentSize().height * TO_SCALE_WIDTH / 2);
  back->clickAble = true;
  back->touchPriority = BACK_BUTTON_TOUCH_PRIORITY;
  return back;
}

namespace {
constexpr int kExplanationZOrder = 400;
constexpr int kExplanationOkPriority = -128;
}  // namespace

DutyExplanationDef MiniGame::explanation(const std::string& layoutFile, const std::string& voice) {
  DutyExplanationDef def;
  def.layoutFile = layoutFile;
  def.zOrder = kExplanationZOrder;
  def.okTouchPriority = kExplanationOkPriority;
  def.voice = voice;
  def.okPlaysButton = true;
  return def;
}

void MiniGame::startMusic() {
  KQUtils::stopAllEffect();
  Common::playBgMusic(BACKGROUND_TUNE);
}

void MiniGame::onLeave() {
  KQUtils::stopAllEffect();
  // These flags are global and keep their values after the game's layer is gone.
  g_flagDutySalonBool = false;
  g_flagFirstEnter = true;
}
