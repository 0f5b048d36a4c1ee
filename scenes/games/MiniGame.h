// MiniGame: what the four mini-games share: the back button to the street in
// the top-left corner, the background tune they play, their explanation
// dialogs, and what leaving one does to the street's next entry. Static
// helpers; engine thread only.
#pragma once

#include <string>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "scenes/common/DutyExplanation.h"
#include "toolkit/KQSprite.h"

class MiniGame {
 public:
  static constexpr int BACK_BUTTON_Z_ORDER = 200;
  static constexpr int BACK_BUTTON_TOUCH_PRIORITY = -2000;
  static constexpr int BACKGROUND_TUNE = 7;

  // "button/back.png" on `game`, its left edge on the visible left edge and
  // its top on the window's top; a tap calls `onClick` on `target`. Null
  // (logged) when the picture is missing.
  template <class U>
  static KQSprite* addBackButton(engine::Node* game, U* target,
                                 void (U::*onClick)(engine::Node*, const engine::Touch&)) {
    KQSprite* back = createBackButton();
    if (!back) return nullptr;
    back->setOnClick(target, onClick);
    game->addChild(back, BACK_BUTTON_Z_ORDER);
    return back;
  }

  // An explanation dialog of a game: centred above everything at z 400, its
  // "ok" asked before the game's pieces, stopping the voice with "button".
  static DutyExplanationDef explanation(const std::string& layoutFile, const std::string& voice);
  // The entering hook's sound: every effect stops and tune 7 plays.
  static void startMusic();
  // The exit hook: every effect stops; the room is no longer a salon duty and
  // the street's next entry skips its duty bubble.
  static void onLeave();

 private:
  static KQSprite* createBackButton();
};
