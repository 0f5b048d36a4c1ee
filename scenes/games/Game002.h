// Game002: the box game. Thirty-six items lie on the board; for three
// seconds the player sees which are crowns, gems and bugs, then boxes cover
// them. Opening boxes one at a time, a crown is worth 3 points, a gem 1, a
// bug ends the game; the level's target score (5, 10 or 15 by the day of the
// duty cycle) wins. The result goes to the daily duties once. Owned by its
// scene; engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "scenes/games/MiniGameReport.h"

namespace engine {
class Scene;
class TextLabel;
class Touch;
}  // namespace engine
class KQLayerJson;
class KQSprite;

// The game's counters, process-wide: points, boxes opened, and the points
// over the target (0 to 1). Set to 0 when a game is built.
extern float totalScore;
extern int clickCount;
extern float progressScale;

class Game002 : public engine::Layer {
 public:
  static constexpr int DUTY = 2;
  static constexpr int ITEM_COUNT = 36;
  static constexpr int CROWN_TAG = 1111;
  static constexpr int GEM_TAG = 2222;
  static constexpr int BUG_TAG = 3333;
  // A box's tag is its item's number plus this.
  static constexpr int BOX_TAG_BASE = 4444;
  static constexpr int RESULT_Z = 4445;

  static engine::Scene* scene();
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void backButtonOnClick(engine::Node* button, const engine::Touch& touch);
  void gamstep1OKOnClick();
  void gameStep2(float dt);
  void gamstep2OKOnClick();
  void gameStep2Delay(float dt);
  void initBoxDelay();
  void spriteJump(engine::Node* countdown);
  void changeSprite(engine::Node* countdown);
  void setBoxClickAble(engine::Node* box);
  void OnSpriteClick(engine::Node* box, const engine::Touch& touch);
  void gameOver();

  // `n` different entries of `list` drawn at random; none when it has fewer.
  static std::vector<std::string> randomsData(const std::vector<std::string>& list, int n);
  // The points a level needs: 5, 10, 15.
  static int targetScore(int level);

  int getLevel() const { return level_; }
  KQLayerJson* getLayout() const { return layout_.get(); }
  // Item n (1 to 36) and its box.
  KQSprite* getItem(int n) const;
  KQSprite* getBox(int n) const;
  engine::TextLabel* getScoreLabel() const { return scoreLabel_.get(); }
  KQSprite* getProgressBar() const { return progressBar_.get(); }
  KQSprite* getCountdown() const { return countdown_.get(); }

 private:
  void showScore(const char* format);

  int level_ = 1;
  int countdownNumber_ = 2;
  engine::RefPtr<KQLayerJson> layout_;
  engine::RefPtr<engine::TextLabel> scoreLabel_;
  engine::RefPtr<KQSprite> topFrame_;
  engine::RefPtr<KQSprite> progressBar_;
  engine::RefPtr<KQSprite> countdown_;
  MiniGameReport report_{DUTY};
};
