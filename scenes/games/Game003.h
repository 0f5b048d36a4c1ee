// Game003: the bug-catching game, the third daily-duty mini-game. Bugs and
// butterflies rise out of nine holes, stay a moment and sink back; tapping a
// bug gains a point, tapping a butterfly loses one. The rules live in the
// InsetGame model, which this layer owns; it draws and moves what the model
// hands out, explains the game in two dialogs first and reports the result
// to the daily duties once. Engine thread only.
#pragma once

#include <memory>

#include "engine/base/RefPtr.h"
#include "scenes/games/InsetGame.h"
#include "scenes/games/MiniGame.h"
#include "scenes/games/MiniGameReport.h"
#include "toolkit/KQLayer.h"

namespace engine {
class Scene;
class TextLabel;
}  // namespace engine
class DutyExplanation;
class KQLayerJson;

class Game003 : public KQLayer {
 public:
  static constexpr int DUTY_NUMBER = 3;
  static constexpr int BUTTERFLY_LIMIT = 30;
  static constexpr int BUG_LIMIT = 50;
  static constexpr int START_SECONDS = 60;
  static constexpr float FIRST_INTERVAL = 2.0f;
  static constexpr float SHORTEST_INTERVAL = 0.5f;
  // Seconds between two creatures while the board is full.
  static constexpr float RETRY_INTERVAL = 1.0f;
  static constexpr int WINGS_TAG = 20;

  static engine::Scene* scene();
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // The explanations, then play.
  void step1OnClick();
  void step2DIalog();
  void step2OnClick();
  void showScoring();

  // Play.
  void generateInset(float dt);
  void clickDone(engine::Node* sprite, const engine::Touch& touch);
  void insetDidDisappear(engine::Node* sprite);
  void timeChange();
  void initInsetGameLogic();
  void updateGameProgress();
  void setTaskNeedScoreWithDay();
  void backButtonOnClick(engine::Node* button, const engine::Touch& touch);

  // The needed score of a duty day: 20 on day 1, 30 on day 2, 40 otherwise.
  static int neededScoreOfDay(int day);

  InsetGame* getModel() const { return model_.get(); }
  KQLayerJson* getLayout() const { return layout_.get(); }
  int getTimeLeft() const { return timeLeft_; }
  float getInterval() const { return interval_; }
  bool isEnded() const { return report_.isDone(); }

 private:
  void buildLayout();
  // Shows an explanation dialog; without one (logged) play goes on at once.
  void showExplanation(const char* layoutFile, const char* voice, void (Game003::*onClosed)());
  // Runs `next` on the closing dialog 0.6 s after its "ok", or at once without one.
  void afterExplanation(void (Game003::*next)());
  KQSprite* createCreatureSprite(const _Inset& inset);
  void endGame();

  engine::RefPtr<KQLayerJson> layout_;
  engine::WeakRef<engine::TextLabel> timeLabel_;
  engine::WeakRef<DutyExplanation> dialog_;
  std::unique_ptr<InsetGame> model_;
  int timeLeft_ = START_SECONDS;
  float interval_ = FIRST_INTERVAL;
  int neededScore_ = 0;
  MiniGameReport report_{DUTY_NUMBER};
};
