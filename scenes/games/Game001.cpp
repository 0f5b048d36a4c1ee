// Game001: building the board, the countdown, the explanation and the end.
#include "scenes/games/Game001.h"

#include <cstdio>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/text/TextLabel.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneFactory.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/games/MiniGame.h"
#include "scenes/street/DailyBonus.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"
#include "toolkit/widgets/KQHScrollLayer.h"

namespace {

// Pieces per level, indexed by level_ - 1: level 1 has 6, level 2 has 12 and level 3 has 20.
constexpr int kPieceCounts[3] = {6, 12, 20};
constexpr float kPreviewSeconds = 1.0f;
constexpr float kPieceFadeSeconds = 0.3f;
constexpr float kExplanationDelay = 1.5f;
constexpr int kTimeTicks = Game001::START_TIME;
constexpr const char* kExplanationLayout = "games/duty/explain/game001_1.json";
constexpr const char* kStarFile = "games/star.png";

// Gives null, with a log line, for a missing layout or key. Callers test the result, so a board
// that lacks a decoration can still be played.
KQSprite* layoutSprite(KQLayerJson* layout, const char* key) {
  KQSprite* sprite = layout ? layout->getSubSpriteByKey(key) : nullptr;
  if (!sprite) engine::logDebug("KQUtils", "%s: %s %s", "Game001", "the board has no node", key);
  return sprite;
}

}  // namespace

engine::Scene* Game001::scene() { return createSceneWithLayer<Game001>(); }

bool Game001::init() {
  if (!Layer::init()) return false;
  MiniGame::addBackButton(this, this, &Game001::backButtonOnClick);

  level_ = DailyBonus::getDays();
  placedCount_ = 0;
  running_ = true;
  timeLeft_ = START_TIME;
  variant_ = KQUtils::randomInt(2) + 1;
  // level_ has to be 1 to 3 here, since the table has three entries.
  pieceCount_ = kPieceCounts[level_ - 1];
  char board[64];
  // Level 2 with variant 1 reads games/game001/game001_2_1.json; pieceFile() builds its folder
  // from the same two numbers, so board and pieces match.
  std::snprintf(board, sizeof board, "games/game001/game001_%d_%d.json", level_, variant_);
  layout_ = KQLayerJson::create(board);
  // A false result makes createSceneWithLayer() leave the layer out, and the player gets an empty
  // scene.
  if (!layout_) return false;
  addChild(layout_.get());

  decorateBoard();
  initTime();
  // Called once by hand to fill the label, so it must follow initTime(), which creates it. This
  // takes one second off, and onEnter() puts the full time back before the countdown starts.
  overTime();
  gameStart();
  initBottomFrame();
  return true;
}

void Game001::decorateBoard() {
  const float s = TO_SCALE_WIDTH;
  bottomBg_ = layoutSprite(layout_.get(), "bottomBg");
  bottomFrame_ = layoutSprite(layout_.get(), "bottomFrame");
  jigsawFrameBg_ = layoutSprite(layout_.get(), "jigsawFrameBg");
  jigsawFrame_ = layoutSprite(layout_.get(), "jigsawFrame");
  if (bottomBg_) {
    bottomBg_->setScale(s * 1.3f);
    bottomBg_->setZOrder(5);
  }
  if (bottomFrame_ && bottomBg_) {
    // Uses the background's position and scale, so the background has to be placed first. The
    // frame sits 2 units lower and one step behind it, at depth 4 against 5.
    bottomFrame_->setPosition(bottomBg_->getPositionX(), bottomBg_->getPositionY() - 2);
    bottomFrame_->setScale(bottomBg_->getScaleX(), bottomBg_->getScaleY());
    bottomFrame_->setZOrder(4);
  }
  if (KQSprite* icon = layoutSprite(layout_.get(), "icon")) icon->setVisible(false);
  if (jigsawFrameBg_) jigsawFrameBg_->setScale(s * 1.5f);
  if (jigsawFrame_ && jigsawFrameBg_) {
    jigsawFrame_->setPosition(jigsawFrameBg_->getPositionX(), jigsawFrameBg_->getPositionY() - 4);
    jigsawFrame_->setScale(jigsawFrameBg_->getScaleX(), jigsawFrameBg_->getScaleY());
  }
}

void Game001::initTime() {
  timeSprite_ = layoutSprite(layout_.get(), "time");
  if (!timeSprite_) return;
  const engine::Size window = engine::Director::shared().getWinSize();
  timeSprite_->setScale(2);
  // The bounding box is read after setScale(2), so it has the doubled height. In a window 1024
  // high with a box of 100 the y is 1024 - 50 - 20 = 954.
  timeSprite_->setPosition(window.width / 2, window.height - timeSprite_->getBoundingBox().size.height / 2 - 20);
  timeLabel_ = engine::TextLabel::create("", "Aharoni", 30);
  if (!timeLabel_) return;
  timeLabel_->setAnchorPoint(timeSprite_->getAnchorPoint());
  const engine::Size size = timeSprite_->getContentSize();
  // The label is a child of the time sprite, so this is in the sprite's own unscaled space: a 200
  // x 60 picture with a centred anchor gives (100, 30).
  timeLabel_->setPosition(size.width * timeSprite_->getAnchorPoint().x, size.height * timeSprite_->getAnchorPoint().y);
  timeLabel_->setColor({255, 0, 0});
  timeSprite_->addChild(timeLabel_.get());
}

std::string Game001::pieceFile(int n) const {
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, "games/game001/level%d/p%d/picture/", level_, variant_);
  return KQUtils::createFileName(prefix, n, 3);
}

// Finds the place on the board that shows the same picture file as a piece. The first match wins,
// and null means that no place has that file.
KQSprite* Game001::targetOf(const std::string& file) const {
  for (int n = 1; n <= pieceCount_; ++n) {
    KQSprite* target = layout_ ? layout_->getSubSpriteByKey(KQUtils::stringAddInt("", n, 3)) : nullptr;
    if (target && target->getSpriteFileName() == file) return target;
  }
  return nullptr;
}

// ---- Appearing and leaving -------------------------------------------------------------

void Game001::onEnter() {
  Layer::onEnter();
  timeLeft_ = START_TIME;
}

void Game001::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  MiniGame::startMusic();
  purgeUnusedTextures(nullptr);
  engine::Sequence* tick = engine::Sequence::create(
      {engine::DelayTime::create(1), engine::CallFunc::create(this, &Game001::overTime)});
  // One tick a second, as many as there are seconds, so the last tick brings timeLeft_ to 0.
  // Starting after the transition keeps the fade from using up playing time.
  runAction(engine::Repeat::create(tick, kTimeTicks));
}

void Game001::onExit() {
  MiniGame::onLeave();
  Layer::onExit();
}

void Game001::backButtonOnClick(engine::Node*, const engine::Touch&) {
  // The scene keeps running through the fade: nothing may end the game now.
  report_.withdraw();
  stopAllActions();
  // Also cancels showStep() if it is still waiting, so no explanation opens while the scene fades
  // out.
  unscheduleAllSelectors();
  gotoStreet();
}

// ---- Preview and explanation -------------------------------------------------------------

void Game001::gameStart() {
  for (int n = 1; n <= pieceCount_; ++n) {
    KQSprite* target = layout_->getSubSpriteByKey(KQUtils::stringAddInt("", n, 3));
    if (!target) continue;
    target->setTag(n);
    // The finished picture stays for 1.0 s and fades in 0.3 s, so it is gone after 1.3 s, before
    // the explanation opens at 1.5 s.
    target->runActionFadeOut(kPieceFadeSeconds, kPreviewSeconds, false, 0, true);
  }
  scheduleOnce(engine::Handler<void(float)>(this, &Game001::showStep), kExplanationDelay);
}

void Game001::showStep(float) {
  dialog_ = DutyExplanation::open(this, MiniGame::explanation(kExplanationLayout, "course_game001_1"), this,
                                  &Game001::step1OnClick);
  // Holds the countdown while the player reads; step1OnClick() lets it run on. If no dialog opens,
  // nothing is paused, since no click would come to resume it.
  if (dialog_) pauseSchedulerAndActions();
}

void Game001::step1OnClick() { resumeSchedulerAndActions(); }

// ---- Countdown and end ------------------------------------------------------------------------

void Game001::overTime() {
  // Ticks after zero do nothing, so a timeout is reported from here no more than once.
  if (timeLeft_ <= 0) return;
  --timeLeft_;
  // After the end the label keeps its last number. The text has at least two digits, so 7 shows as
  // "07".
  if (running_ && timeLabel_) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", timeLeft_);
    timeLabel_->setString(text);
  }
  if (timeLeft_ == 0) gameOver(false);
}

void Game001::gameOver(bool won) {
  // A piece dropped on its place after time ran out must not end the game twice.
  if (!running_) return;
  // Cleared before either outcome is handled, so the first result stands and a later call returns
  // at the check above.
  running_ = false;
  if (!won) {
    report_.report(getParent(), RESULT_Z, false);
    return;
  }
  // Stops the countdown, so time cannot run out while the star is shown. The star's sequence runs
  // on the star itself and not on this layer.
  pauseSchedulerAndActions();
  showWinStar();
}

void Game001::showWinStar() {
  KQSprite* star = KQSprite::create(kStarFile);
  // The star is only decoration: without its picture or the frame the win is reported at once and
  // not lost.
  if (!jigsawFrame_ || !star || !jigsawFrame_->getParent()) {
    reportWin();
    return;
  }
  // Frame and star go up together, with the star at 102 just in front of the frame.
  jigsawFrame_->setZOrder(101);
  star->setPosition(jigsawFrame_->getPosition());
  star->setVisible(false);
  jigsawFrame_->getParent()->addChild(star, 102);
  // The star appears with its sound after 1 s, blinks once and stays. The win is reported 1 + 0.3
  // + 0.2 + 0.3 + 1.5 = 3.3 s after the start.
  star->runAction(engine::Sequence::create(
      {engine::DelayTime::create(1), engine::CallFunc::create(this, &Game001::playWinStarSound),
       engine::Show::create(), engine::FadeOut::create(0.3f), engine::DelayTime::create(0.2f),
       engine::FadeIn::create(0.3f), engine::DelayTime::create(1.5f),
       engine::CallFunc::create(this, &Game001::reportWin)}));
}

void Game001::playWinStarSound() { KQUtils::playEffect("game001_win_star"); }

// Reached at the end of the star's sequence, or directly from showWinStar() when there is no star
// to show.
void Game001::reportWin() { report_.report(getParent(), RESULT_Z, true); }
