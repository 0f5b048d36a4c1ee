// The duty bookkeeping: day counting, the daily draw and each duty's state,
// kept in the user-default store. Each operation writes its keys with one
// flush, and the store replaces its file atomically, so an interrupted write
// leaves the previous day's state whole rather than half of a new one.
#include "scenes/street/DailyBonus.h"

#include "engine/files/UserDefaults.h"
#include "toolkit/KQUtils.h"

namespace {

constexpr int kSalonDutyCount = 3;  // spa, make-up, dress-up
constexpr int kGameCount = 4;
constexpr int kLevelCount = 3;

engine::UserDefaults& store() { return engine::UserDefaults::shared(); }

}  // namespace

bool DailyBonus::checkDaysUnflushed() {
  const std::string lastDay = store().getString(KEY_LAST_DAY);
  const std::string today = KQUtils::getSystemYMD();
  const bool changed = lastDay != today;
  if (changed) store().setInt(KEY_DAYS, store().getInt(KEY_DAYS, 0) + 1);
  store().setString(KEY_LAST_DAY, today);
  return changed;
}

bool DailyBonus::checkDays() {
  const bool changed = checkDaysUnflushed();
  store().flush();
  return changed;
}

int DailyBonus::getDays() {
  const int level = (store().getInt(KEY_DAYS, 0) - 1) % kLevelCount + 1;
  // Before the first counted day the formula gives 0 (or less for a damaged
  // count), which no level table has: such a day plays the first level.
  return level >= 1 && level <= kLevelCount ? level : 1;
}

std::string DailyBonus::gameStateKey(int game) { return KEY_GAME_BOOL_PREFIX + std::to_string(game); }

int DailyBonus::gameState(int game) { return store().getInt(gameStateKey(game), STATE_OPEN); }

int DailyBonus::salonDuty() { return store().getInt(KEY_SALON_INT, DUTY_SPA); }

int DailyBonus::salonState() { return store().getInt(KEY_SALON_BOOL, STATE_OPEN); }

void DailyBonus::dutyGames(int games[3]) {
  const int skipped = store().getInt(KEY_GAME_INT, kGameCount);
  int k = 0;
  // A damaged "gameInt" outside 1..4 leaves out the last game.
  for (int game = DUTY_GAME_FIRST; game <= DUTY_GAME_LAST && k < 3; ++game) {
    if (game != skipped) games[k++] = game;
  }
}

bool DailyBonus::isDutyOver(int duty) {
  if (duty < DUTY_SPA) return gameState(duty) != STATE_OPEN;
  if (duty <= DUTY_SHOW) return duty != salonDuty() || salonState() != STATE_OPEN;
  return false;
}

void DailyBonus::recordState(int duty, int state) {
  if (duty <= DUTY_GAME_LAST) store().setInt(gameStateKey(duty), state);
  else if (duty == salonDuty()) store().setInt(KEY_SALON_BOOL, state);
}

void DailyBonus::dayDuty(int duty, int state) {
  recordState(duty, state);
  store().flush();
}

void DailyBonus::initDutyGameInt() {
  if (checkDaysUnflushed()) {
    store().setInt(KEY_SALON_INT, DUTY_SPA + KQUtils::randomInt(kSalonDutyCount));
    store().setInt(KEY_SALON_BOOL, STATE_OPEN);
    store().setInt(KEY_GAME_INT, DUTY_GAME_FIRST + KQUtils::randomInt(kGameCount));
    for (int game = DUTY_GAME_FIRST; game <= DUTY_GAME_LAST; ++game) store().setInt(gameStateKey(game), STATE_OPEN);
    store().setInt(KEY_BUBBLE_COUNT, 1);
  }
  store().flush();
}

bool DailyBonus::showItIfNeed(engine::Node* node, int z, bool won, int duty) {
  // A duty begun yesterday does not count today.
  if (checkDays()) return false;
  // A salon duty already over shows nothing; its dialog is not even built,
  // since building a won one hands out the next prize.
  const bool showDialog = !(isSalonDuty(duty) && isDutyOver(duty));
  // Recorded before the dialog is built, so that the state and the prize
  // counter a won dialog advances reach the store in the same write.
  recordState(duty, won ? STATE_WON : STATE_LOST);
  if (showDialog) {
    if (DailyBonus* dialog = create(0, won, duty)) dialog->show(node, z, won, duty);
  }
  store().flush();
  return true;
}
