// Game002: the board, the two explanations, the 3-2-1 countdown while the
// items show, the boxes and their opening, and the end.
#include "scenes/games/Game002.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/text/TextLabel.h"
#include "scenes/common/DutyExplanation.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneFactory.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/games/MiniGame.h"
#include "scenes/street/DailyBonus.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"

// Runs the box game from its layout to its result, keeping points and progress in the globals
// below. Two explanations follow each other, each closing callback starting a delay that leads to
// the next step, until the countdown and the board start together. Item tags carry what was drawn
// for each place, and a box's tag leads back to its item. Opening a box reads the item's tag,
// updates score and progress, and calls gameOver on a bug or when the target is reached; gameOver
// takes win or loss from progressScale.
float totalScore = 0;
int clickCount = 0;
float progressScale = 0;

namespace {

constexpr const char* kLayoutFile = "games/game002.json";
constexpr const char* kFirstExplanation = "games/duty/explain/game002_1.json";
constexpr const char* kSecondExplanation = "games/duty/explain/game002_2.json";
constexpr const char* kCrownFile = "games/imperialCrown2.png";
constexpr const char* kGemFile = "games/gem2.png";
constexpr const char* kBugFile = "games/bug_4.png";
constexpr const char* kBoxFile = "games/box.png";
constexpr int kTopFrameZ = 100;
constexpr int kCountdownZ = 200;
constexpr int kBoxZ = 50;
constexpr float kBoxScale = 1.2f;
constexpr float kSecondExplanationDelay = 0.8f;
constexpr float kPlayDelay = 1.0f;
// The items show for 3 s; the boxes close over them from 2 s to 5 s.
constexpr float kItemsShown = 3;
constexpr float kBoxesWait = 2;
constexpr float kBoxesFadeIn = 3;
constexpr int kCountdownSteps = 3;
// Level 1 can yield 1 x 3 + 10 = 13 points and levels 2 and 3 can yield 4 x 3 + 10 = 22, so the
// targets 5, 10 and 15 are within reach without opening a bug. The three kinds fill 18 or 21 of
// the 36 places; the rest score nothing.
constexpr int kCrownCounts[3] = {1, 4, 4};
constexpr int kGemCount = 10;
constexpr int kBugCount = 7;
constexpr int kTargets[3] = {5, 10, 15};

std::string itemKey(int n) { return KQUtils::stringAddInt("", n, 3); }

void removeAll(std::vector<std::string>& from, const std::vector<std::string>& taken) {
  for (const std::string& t : taken) from.erase(std::remove(from.begin(), from.end(), t), from.end());
}

bool contains(const std::vector<std::string>& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

}  // namespace

engine::Scene* Game002::scene() { return createSceneWithLayer<Game002>(); }

bool Game002::init() {
  if (!Layer::init()) return false;
  KQUtils::randomize();
  // The counters outlive the layer, so without this reset a new game would start with the points
  // of the last one.
  totalScore = 0;
  clickCount = 0;
  progressScale = 0;

  const float s = TO_SCALE_WIDTH;
  const engine::Size window = engine::Director::shared().getWinSize();
  layout_ = KQLayerJson::create(kLayoutFile);
  if (!layout_) return false;
  layout_->setScale(s);
  layout_->setAnchorPoint({0.5f, 0.5f});
  layout_->ignoreAnchorPointForPosition(false);
  layout_->setPosition(window.width / 2, window.height / 2);

  MiniGame::addBackButton(this, this, &Game002::backButtonOnClick);

  topFrame_ = layout_->getSubSpriteByKey("topFrame");
  if (topFrame_) {
    // Once out of layout_, the frame no longer gets that node's scale or position. It is therefore
    // scaled by s here and placed in window coordinates at the top edge.
    topFrame_->removeFromParent(false);
    topFrame_->setPosition(window.width / 2, window.height);
    topFrame_->saveCurrentPosition();
    topFrame_->setScale(topFrame_->getScaleX() * s, topFrame_->getScaleY() * s);
    addChild(topFrame_.get(), kTopFrameZ);
  }
  // The day is stored as it comes; the places that index a table by level clamp it to 1 to 3.
  level_ = DailyBonus::getDays();
  progressBar_ = layout_->getSubSpriteByKey("progress1");
  if (progressBar_) {
    // The saved scale stands for a full bar, of which OnSpriteClick later shows a fraction. The
    // bar stays hidden until there are points.
    progressBar_->saveCurrentScale();
    progressBar_->setVisible(false);
  }
  scoreLabel_ = layout_->getSubLabelByKey("label_score");
  if (scoreLabel_) {
    scoreLabel_->setScale(1);
    scoreLabel_->setFontSize(28);
    scoreLabel_->setFontName("Arial");
    showScore("Score : %02i");
  }
  addChild(layout_.get());
  return true;
}

// The format must hold exactly one int conversion. The float score is cast because %i with a
// double argument is undefined; 7 points under "%03i" read "Score : 007".
void Game002::showScore(const char* format) {
  if (!scoreLabel_) return;
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<int>(totalScore));
  scoreLabel_->setString(text);
}

KQSprite* Game002::getItem(int n) const { return layout_ ? layout_->getSubSpriteByKey(itemKey(n)) : nullptr; }

// Boxes have no key in the layout and are found by tag, box 6 under 4450. The result is null
// before initBoxDelay has added them.
KQSprite* Game002::getBox(int n) const {
  return layout_ ? dynamic_cast<KQSprite*>(layout_->getChildByTag(n + BOX_TAG_BASE)) : nullptr;
}

// Days outside the range take the nearest level: 0 needs 5 points, 7 needs 15.
int Game002::targetScore(int level) { return kTargets[std::clamp(level, 1, 3) - 1]; }

// ---- Appearing and leaving -------------------------------------------------------------

void Game002::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  MiniGame::startMusic();
  DutyExplanation::open(this, MiniGame::explanation(kFirstExplanation, "course_game002"), this,
                        &Game002::gamstep1OKOnClick);
  purgeUnusedTextures(nullptr);
}

void Game002::onExit() {
  MiniGame::onLeave();
  Layer::onExit();
}

void Game002::backButtonOnClick(engine::Node*, const engine::Touch&) { gotoStreet(); }

// ---- Explanations and the start of play ------------------------------------------------------

void Game002::gamstep1OKOnClick() {
  scheduleOnce(engine::Handler<void(float)>(this, &Game002::gameStep2), kSecondExplanationDelay);
}

void Game002::gameStep2(float) {
  DutyExplanation::open(this, MiniGame::explanation(kSecondExplanation, "course_game002_2"), this,
                        &Game002::gamstep2OKOnClick);
}

void Game002::gamstep2OKOnClick() {
  scheduleOnce(engine::Handler<void(float)>(this, &Game002::gameStep2Delay), kPlayDelay);
}

void Game002::gameStep2Delay(float) {
  const engine::Size window = engine::Director::shared().getWinSize();
  // The sprite starts with the picture for 3, so the first change has to load 2.
  countdownNumber_ = 2;
  countdown_ = KQSprite::create("games/3.png");
  if (countdown_) {
    countdown_->setPosition(window.width / 2, window.height / 2);
    countdown_->setScale(0);
    addChild(countdown_.get(), kCountdownZ);
  }
  initBoxDelay();
  // Checked only after the board is set up, so a missing countdown picture does not stop the game.
  if (!countdown_) return;
  // One step lasts 1 s, as long as the jump's 0.5 s up and 0.5 s down, so the picture changes when
  // the sprite has shrunk to nothing. Three steps match the 3 s during which the items show.
  engine::Sequence* step = engine::Sequence::create({engine::CallFunc::create(this, &Game002::spriteJump),
                                                     engine::DelayTime::create(1),
                                                     engine::CallFunc::create(this, &Game002::changeSprite)});
  countdown_->runAction(engine::Repeat::create(step, kCountdownSteps));
}

void Game002::spriteJump(engine::Node* countdown) {
  countdown->runAction(engine::Sequence::create({engine::ScaleTo::create(0.5f, 1), engine::ScaleTo::create(0.5f, 0)}));
}

void Game002::changeSprite(engine::Node* countdown) {
  if (auto* sprite = dynamic_cast<KQSprite*>(countdown)) {
    sprite->loadSpriteTexture(KQUtils::createFileName("games/", countdownNumber_, 1), false);
  }
  --countdownNumber_;
}

// ---- The board ----------------------------------------------------------------------------------

std::vector<std::string> Game002::randomsData(const std::vector<std::string>& list, int n) {
  std::vector<std::string> picked;
  // Too short a list gives an empty result, not a partial one. This also guarantees that the draw
  // below never meets an empty list.
  if (static_cast<int>(list.size()) < n) return picked;
  std::vector<std::string> left = list;
  for (int i = 0; i < n; ++i) {
    const int at = KQUtils::randomInt(static_cast<int>(left.size()));
    picked.push_back(left[static_cast<size_t>(at)]);
    // Removing the drawn position from the copy rules out drawing it again; the caller's list is
    // untouched.
    left.erase(left.begin() + at);
  }
  return picked;
}

void Game002::initBoxDelay() {
  std::vector<std::string> candidates;
  for (int i = 1; i <= ITEM_COUNT; ++i) candidates.push_back(std::to_string(i));
  const std::vector<std::string> crowns = randomsData(candidates, kCrownCounts[std::clamp(level_, 1, 3) - 1]);
  // Drawn numbers leave the pool before the next kind is drawn, so no place gets two kinds. On
  // level 1 the gems come from 35 numbers and the bugs from 25.
  removeAll(candidates, crowns);
  const std::vector<std::string> gems = randomsData(candidates, kGemCount);
  removeAll(candidates, gems);
  const std::vector<std::string> bugs = randomsData(candidates, kBugCount);

  for (int i = 1; i <= ITEM_COUNT; ++i) {
    KQSprite* item = getItem(i);
    // A number without an item in the layout gets no box either, even if it was drawn as a crown,
    // gem or bug.
    if (!item) continue;
    item->setZOrder(i);
    item->setScale(1);
    item->saveCurrentPosition();
    const std::string number = std::to_string(i);
    if (contains(crowns, number)) {
      item->loadSpriteTexture(kCrownFile, false);
      item->setTag(CROWN_TAG);
    } else if (contains(gems, number)) {
      item->loadSpriteTexture(kGemFile, false);
      item->setTag(GEM_TAG);
    } else if (contains(bugs, number)) {
      item->loadSpriteTexture(kBugFile, false);
      item->setTag(BUG_TAG);
    }
    item->runActionFadeOut(0, kItemsShown, false, 0, false);

    KQSprite* box = KQSprite::create(kBoxFile);
    if (!box) continue;
    box->setScale(kBoxScale);
    box->setPosition(item->getSavedPosition());
    box->saveCurrentPosition();
    box->runActionFadeOut(0, 0, false, 0, false);
    box->clickAble = true;
    box->setTag(i + BOX_TAG_BASE);
    box->noClickMoveEffect();
    layout_->addChild(box, kBoxZ);
    // Although clickAble is already set, the click handler is attached only at the end of this
    // sequence, after 2 + 3 = 5 s. Before that a click on a box opens nothing.
    box->runAction(engine::Sequence::create({engine::DelayTime::create(kBoxesWait),
                                             engine::FadeIn::create(kBoxesFadeIn),
                                             engine::CallFunc::create(this, &Game002::setBoxClickAble)}));
  }
}

void Game002::setBoxClickAble(engine::Node* box) {
  if (auto* sprite = dynamic_cast<KQSprite*>(box)) sprite->setOnClick(this, &Game002::OnSpriteClick);
}

// ---- Opening boxes and the end -----------------------------------------------------------------

void Game002::OnSpriteClick(engine::Node* box, const engine::Touch&) {
  // The inverse of the tag set in initBoxDelay: 4450 - 4444 is item 6.
  const int n = box->getTag() - BOX_TAG_BASE;
  KQSprite* item = getItem(n);
  if (!item) return;
  item->setVisible(true);
  // The item was faded out at the start, so making it visible is not enough; its opacity has to
  // come back too.
  item->setOpacity2(255);
  box->setVisible(false);
  switch (item->getTag()) {
    case CROWN_TAG:
      totalScore += 3;
      KQUtils::playEffect("game002right");
      break;
    case GEM_TAG:
      totalScore += 1;
      KQUtils::playEffect("game002right");
      break;
    case BUG_TAG:
      KQUtils::playEffect("game002wrong");
      gameOver();
      // Leaves before the counters are touched. progressScale keeps its earlier value, which is
      // below 1, so gameOver reports a loss.
      return;
    default:
      break;
  }
  showScore("Score : %03i");
  ++clickCount;
  progressScale = totalScore / static_cast<float>(targetScore(level_));
  if (progressScale >= 1) {
    // A crown can overshoot: on level 2, 9 points plus 3 give 12 / 10 = 1.2. The cap keeps the bar
    // at its full width, and it comes before gameOver, which reads this value.
    progressScale = 1;
    gameOver();
  }
  if (totalScore > 0 && progressScale <= 1 && progressBar_) {
    // Scales from the saved width, not the current one, so repeated updates do not multiply up. At
    // 7 of 10 points the bar shows 0.7 of its full width.
    progressBar_->setScaleX(progressBar_->getSavedScaleX() * progressScale);
    progressBar_->setVisible(true);
  }
}

// Uncovers the whole board, blanks included, and expects progressScale to be final when it is
// called.
void Game002::gameOver() {
  for (int i = 1; i <= ITEM_COUNT; ++i) {
    if (KQSprite* item = getItem(i)) {
      item->setVisible(true);
      item->setOpacity2(255);
    }
    if (KQSprite* box = getBox(i)) {
      box->clickAble = false;
      box->setVisible(false);
    }
  }
  report_.report(this, RESULT_Z, progressScale >= 1);
}
