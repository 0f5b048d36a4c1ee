// Game001: the jigsaw. The player sees the finished picture for a second,
// its pieces vanish, and within 60 seconds the pieces must be dragged from
// the scrolling strip at the bottom back onto their places on the board.
// The level (6, 12 or 20 pieces) follows the day of the duty cycle; the
// result goes to the daily duties once. Set-up, countdown and the end are
// here, the strip and the pieces in Game001Pieces.cpp. Owned by its scene;
// engine thread only.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "scenes/games/MiniGameReport.h"
#include "toolkit/widgets/KQScrollItem.h"

namespace engine {
class Scene;
class TextLabel;
class Touch;
}  // namespace engine
class DutyExplanation;
class KQHScrollLayer;
class KQLayerJson;
class KQSprite;
struct KQTouchEvent;

class Game001 : public engine::Layer {
 public:
  static constexpr int DUTY = 1;
  static constexpr int START_TIME = 61;
  static constexpr float SNAP_DISTANCE = 60;
  // A strip piece comes out once the finger has gone this far up.
  static constexpr float PULL_OUT_DISTANCE = 20;
  static constexpr int RESULT_Z = 10000;

  static engine::Scene* scene();
  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void backButtonOnClick(engine::Node* button, const engine::Touch& touch);
  void showStep(float dt);
  void step1OnClick();
  void overTime();
  void gameStart();
  void gameOver(bool won);

  // Strip pieces.
  void onItemTouchAble(engine::Node* piece, const engine::Touch& touch);
  bool onItemWillMoveTo(engine::Node* piece, const KQTouchEvent& event);
  void onItemTouchEnd(engine::Node* piece, const KQTouchEvent& event);
  void onItemClick(engine::Node* piece, const engine::Touch& touch);
  // Pieces on the board.
  void onNewSpriteTouchAble(engine::Node* piece, const engine::Touch& touch);
  void OnNewSptriteTouchEnded(engine::Node* piece, const KQTouchEvent& event);

  int getLevel() const { return level_; }
  int getVariant() const { return variant_; }
  int getPieceCount() const { return pieceCount_; }
  int getPlacedCount() const { return placedCount_; }
  int getTimeLeft() const { return timeLeft_; }
  bool isRunning() const { return running_; }
  KQLayerJson* getLayout() const { return layout_.get(); }
  KQHScrollLayer* getStrip() const { return strip_.get(); }
  engine::TextLabel* getTimeLabel() const { return timeLabel_.get(); }
  DutyExplanation* getDialog() const { return dialog_.get(); }
  // The board's target of a piece's picture: "001" ... (null when unknown).
  KQSprite* targetOf(const std::string& pieceFile) const;

  // The strip's biased shuffle: element i swaps with a random one, or with its
  // neighbour when the draw hits i itself.
  static void randomExchangeArrayDatas(char** list, int count);

 private:
  void decorateBoard();
  void initTime();
  void initBottomFrame();
  void initBottomFrameWithItems(const KQScrollItemList& items);
  void configureStripPiece(KQSprite* piece, engine::Node* itemLayer);
  void pullOut(KQSprite* piece);
  void returnToStrip(KQSprite* piece);
  void onRestorePositionEnded(engine::Node* piece);
  void removeFromStrip(engine::Node* itemLayer);
  void removeBottomScrollItem(float dt);
  // False (the piece goes back to the strip) when its picture cannot be made.
  bool creatSpriteIntoWholeLayer(KQSprite* piece);
  void isFinish(KQSprite* piece);
  void showWinStar();
  void playWinStarSound();
  void reportWin();
  std::string pieceFile(int n) const;

  int level_ = 1;
  int variant_ = 1;
  int pieceCount_ = 0;
  int placedCount_ = 0;
  int timeLeft_ = START_TIME;
  bool running_ = true;
  engine::RefPtr<KQLayerJson> layout_;
  engine::RefPtr<KQHScrollLayer> strip_;
  // The items still in the strip (the strip shows a removed one until it is rebuilt).
  KQScrollItemList stripItems_;
  engine::RefPtr<KQSprite> timeSprite_;
  engine::RefPtr<engine::TextLabel> timeLabel_;
  engine::RefPtr<KQSprite> bottomBg_;
  engine::RefPtr<KQSprite> bottomFrame_;
  engine::RefPtr<KQSprite> jigsawFrameBg_;
  engine::RefPtr<KQSprite> jigsawFrame_;
  engine::WeakRef<DutyExplanation> dialog_;
  MiniGameReport report_{DUTY};
};
