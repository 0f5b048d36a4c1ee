// DailyBonus: the daily duties' bookkeeping and their result dialog. The
// statics count calendar days, draw the day's duties and record each duty's
// state in the user-default store; an instance is the result dialog's layout
// (a won prize or a loss), shown in a modal dialog inside the reporting scene,
// which owns it. Engine thread only.
#pragma once

#include <string>

#include "toolkit/layout/KQLayerJson.h"

namespace engine {
class Node;
class Touch;
}  // namespace engine

class DailyBonus : public KQLayerJson {
 public:
  // Duty numbers: the four mini-games, then the salon rooms and the show stage.
  static constexpr int DUTY_GAME_FIRST = 1;
  static constexpr int DUTY_GAME_LAST = 4;
  static constexpr int DUTY_SPA = 5;
  static constexpr int DUTY_MAKE_UP = 6;
  static constexpr int DUTY_DRESS_UP = 7;
  static constexpr int DUTY_SHOW = 8;
  // Duty states.
  static constexpr int STATE_OPEN = -1;
  static constexpr int STATE_LOST = 0;
  static constexpr int STATE_WON = 1;
  // "bubbleCount" past the last game: no more bubbles today.
  static constexpr int BUBBLE_NONE = 5;
  // "winPicShow" stops here: every stage background has been won.
  static constexpr int PRIZE_COUNT_LAST = 13;

  static constexpr const char* KEY_LAST_DAY = "lastDay";
  static constexpr const char* KEY_DAYS = "days";
  static constexpr const char* KEY_SALON_INT = "salonInt";
  static constexpr const char* KEY_SALON_BOOL = "salonBool";
  static constexpr const char* KEY_GAME_INT = "gameInt";
  // "gameBool" + the game's number.
  static constexpr const char* KEY_GAME_BOOL_PREFIX = "gameBool";
  static constexpr const char* KEY_BUBBLE_COUNT = "bubbleCount";
  static constexpr const char* KEY_WIN_PIC_SHOW = "winPicShow";
  static constexpr const char* WIN_LAYOUT = "games/dailyBonusWin.json";
  static constexpr const char* LOSE_LAYOUT = "games/dailyBonusLose.json";

  // ---- Days and duties (every change is flushed before the call returns) ------
  // Records today as "lastDay"; true when today differs from the date stored
  // before, and then "days" has grown by one.
  static bool checkDays();
  // The mini-games' level, 1, 2, 3, 1, ... for day counts 1, 2, 3, 4, ...;
  // 1 before the first day was counted.
  static int getDays();
  // Whether the duty has no open state today: a mini-game already won or
  // lost, or a salon duty that is not today's or already done.
  static bool isDutyOver(int duty);
  // Records the state of a mini-game duty, or of the salon duty when it is today's.
  static void dayDuty(int duty, int state);
  // On the first check of a new date: today's salon duty, the mini-game left
  // out today, every state open and the bubbles from the start. The day
  // count and the new duties reach the store in one write.
  static void initDutyGameInt();
  // The state of mini-game duty `game` (1..4).
  static int gameState(int game);
  static std::string gameStateKey(int game);
  // The salon duty of today and its state.
  static int salonDuty();
  static int salonState();
  // Today's three mini-game duties, in increasing order.
  static void dutyGames(int games[3]);

  // ---- Reporting a finished duty ------------------------------------------------
  // A room or mini-game's report: on a new date nothing is shown or recorded
  // (false). Otherwise the result is recorded and, unless the duty was a
  // salon duty already over, the result dialog is added to `node` at `z`.
  // True when the result was recorded.
  static bool showItIfNeed(engine::Node* node, int z, bool won, int duty);

  // ---- The result dialog -----------------------------------------------------------
  // The won or lost layout with its sound (and the prize when won); null
  // when the layout lacks its close button, which would leave no way out.
  static DailyBonus* create(int value, bool won, int duty);
  bool init(int value, bool won, int duty);
  // Wraps the dialog in a modal dialog, adds it to `node` at `z` and shows it.
  void show(engine::Node* node, int z, bool won, int duty);
  // The close button: leads on to the street or, after a salon prize, to
  // the show stage presenting it.
  void onButtonClick(engine::Node* node, const engine::Touch& touch);

  // The value given at creation.
  int getValue() const { return value_; }
  int getDuty() const { return duty_; }
  bool isWon() const { return won_; }
  // The prize picture added to a won dialog, or null.
  engine::Node* getPrize() const { return prize_; }

 protected:
  ~DailyBonus() override;

 private:
  using KQLayerJson::init;
  // The day check without the write, for callers that write more with it.
  static bool checkDaysUnflushed();
  static void recordState(int duty, int state);
  static bool isSalonDuty(int duty) { return duty >= DUTY_SPA; }
  void winWithPic(int duty);
  // The file of the prize the counter `count` gives a salon duty, and the
  // counter after it.
  static std::string salonPrizeFile(int count, int& nextCount);
  static std::string boyfriendIconFile();

  int value_ = 0;
  int duty_ = 0;
  bool won_ = false;
  engine::Node* prize_ = nullptr;  // a child of this layer
};
