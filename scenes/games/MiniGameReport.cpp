/*
 * Marks the game as done before it logs and shows the dialog, so later calls return false
 * immediately.
 */
#include "scenes/games/MiniGameReport.h"

#include "engine/base/Log.h"
#include "scenes/street/DailyBonus.h"

bool MiniGameReport::report(engine::Node* game, int zOrder, bool won) {
  if (done_) return false;
  done_ = true;
  engine::logInfo("MiniGame", "game %d ends: %s", duty_, won ? "won" : "lost");
  DailyBonus::showItIfNeed(game, zOrder, won, duty_);
  return true;
}
