// Game004: the falling-things game, the fourth daily-duty mini-game. Crowns,
// gems and bugs fall from four places at the top; the player drags a pillow
// along the bottom to catch them (a crown 3 points, a gem 1, a bug -2). After
// the explanation, arrows show the pillow until it is first moved; things
// start falling a second later. The result goes to the daily duties once.
// Engine thread only.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "scenes/games/MiniGameReport.h"
#include "toolkit/KQTouchEvent.h"

namespace engine {
class Scene;
class TextLabel;
class Touch;
}  // namespace engine
class KQLayerJson;
class KQSprite;

class Game004 : public engine::Layer {
 public:
  static constexpr int DUTY_NUMBER = 4;
  enum Kind { CROWN = 0, GEM = 1, BUG = 2 };
  static constexpr int KIND_COUNT = 3;
  static constexpr int LIMITS[KIND_COUNT] = {5, 35, 10};
  static constexpr int SCORES[KIND_COUNT] = {3, 1, -2};
  static constexpr int PLACE_COUNT = 4;
  static constexpr int START_SECONDS = 30;
  static constexpr float FIRST_INTERVAL = 1.0f;
  static constexpr float SHORTEST_INTERVAL = 0.5f;

  static engine::Scene* scene();
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void initWithJson();
  void initWithEvent();
  void step1OnClick();
  void initArrows();
  void pillowOnTouchAble(engine::Node* pillow, const engine::Touch& touch);
  bool pillowOnWillMoveTo(engine::Node* pillow, const KQTouchEvent& event);
  void initWithDrop();
  void birthDropThing();
  void dropThing(KQSprite* sprite, engine::Node* place);
  void dropSpriteMoveCheck(engine::Node* sprite);
  void addCount(KQSprite* sprite);
  void timeChange();
  void countLevel();
  void backButtonOnClick(engine::Node* button, const engine::Touch& touch);

  // The needed score of a duty day: 20 on day 1, 30 on day 2, 40 on day 3.
  static int neededScoreOfDay(int day);
  // The kind a falling sprite's picture names, or -1.
  static int kindOfPicture(const std::string& file);

  KQLayerJson* getLayout() const { return layout_.get(); }
  int getScore() const { return score_; }
  int getNeededScore() const { return neededScore_; }
  int getMade(int kind) const { return made_[kind]; }
  int getTimeLeft() const { return timeLeft_; }
  float getInterval() const { return interval_; }
  bool isWaitingForFirstMove() const { return waitingForFirstMove_; }
  bool isEnded() const { return report_.isDone(); }

 private:
  // Runs `step` on the game layer after `delay` seconds.
  void runAfter(float delay, void (Game004::*step)());
  void swingForever(engine::Node* arrow, engine::Vec2 offset);

  engine::RefPtr<KQLayerJson> layout_;
  engine::WeakRef<KQSprite> pillow_;
  engine::WeakRef<engine::TextLabel> timeLabel_;
  int made_[KIND_COUNT] = {};
  float interval_ = FIRST_INTERVAL;
  int timeLeft_ = START_SECONDS;
  int score_ = 0;
  int neededScore_ = 0;
  bool waitingForFirstMove_ = true;
  MiniGameReport report_{DUTY_NUMBER};
};
