// Game004: the falling things, catching them on the pillow, the score bar,
// the time display and the end of the game.
#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/text/TextLabel.h"
#include "scenes/games/Game004.h"
#include "scenes/street/DailyBonus.h"
#include "toolkit/KQActionSteps.h"
#include "toolkit/KQInstantActions.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"

namespace {
// Indexed by Game004::Kind, so the order must match the enum; kindOfPicture uses the same table to
// get from a picture back to its kind.
constexpr const char* kPictures[Game004::KIND_COUNT] = {"games/imperialCrown.png", "games/gem.png",
                                                        "games/bug_1.png"};
constexpr float kFallSeconds = 2;
constexpr float kFallTo = -30;
// A fall of 2 seconds is checked about 40 times.
constexpr float kCatchCheckSeconds = 0.05f;
constexpr float kIntervalStep = 0.05f;
constexpr float kShrinkSeconds = 0.1f;
constexpr float kLastFallSeconds = 2;
constexpr float kTimeTick = 1;
constexpr int kReportZOrder = 200;
}  // namespace

int Game004::neededScoreOfDay(int day) { return day == 2 ? 30 : day == 3 ? 40 : 20; }

int Game004::kindOfPicture(const std::string& file) {
  const std::string name = KQUtils::getFileName(file);
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    if (name == KQUtils::getFileName(kPictures[kind])) return kind;
  }
  return -1;
}

void Game004::initWithDrop() {
  std::fill(std::begin(made_), std::end(made_), 0);
  score_ = 0;
  interval_ = FIRST_INTERVAL;
  // Until this runs the needed score is 0; it depends on the duty day and is read once, as the
  // falling starts.
  neededScore_ = neededScoreOfDay(DailyBonus::getDays());
  KQUtils::randomize();
  birthDropThing();
  runAction(engine::RepeatForever::create(
      sequenceAfterDelay(kTimeTick, {engine::CallFunc::create(this, &Game004::timeChange)})));
}

// Draws a kind and a place until the kind is not used up, then makes one thing. Each pass that
// returns past the layout check leaves one step waiting, either the next birth or countLevel, so
// the chain neither stops early nor doubles. The limits allow 5 + 35 + 10 = 50 births.
void Game004::birthDropThing() {
  if (!layout_) return;
  for (;;) {
    const int kind = KQUtils::randomInt(KIND_COUNT);
    const std::string placeKey = KQUtils::stringAddInt("birthPlace", KQUtils::randomInt(PLACE_COUNT) + 1, 1);
    if (made_[kind] < LIMITS[kind]) {
      // Counted before the sprite is made, so a missing picture or place still uses up its share
      // and the births come to an end.
      ++made_[kind];
      engine::Node* place = layout_->getSubNodeByKey(placeKey);
      KQSprite* sprite = place ? KQSprite::create(kPictures[kind]) : nullptr;
      if (!place) engine::logError("Game004", "games/game004.json has no \"%s\"", placeKey.c_str());
      if (sprite) {
        sprite->setPosition(place->getPosition());
        layout_->addChild(sprite, place->getZOrder());
        dropThing(sprite, place);
      } else {
        // Nothing to show: the rhythm of births goes on without it.
        runAfter(interval_, &Game004::birthDropThing);
      }
      return;
    }
    // Reached only when the drawn kind is used up. With five crowns made and gems left, the loop
    // simply draws again.
    bool allUsedUp = true;
    for (int k = 0; k < KIND_COUNT; ++k) allUsedUp = allUsedUp && made_[k] >= LIMITS[k];
    if (allUsedUp) {
      // As long as a whole fall, so the last thing can still be caught before the result is
      // counted.
      runAfter(kLastFallSeconds, &Game004::countLevel);
      return;
    }
  }
}

void Game004::dropThing(KQSprite* sprite, engine::Node* place) {
  sprite->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kFallSeconds, {place->getPositionX(), kFallTo}), KQActionRemove::create()}));
  // The wait uses the interval before it is shortened: the gaps run 1.0, 0.95, 0.9 and so on,
  // reaching 0.5 after ten births.
  runAfter(interval_, &Game004::birthDropThing);
  interval_ = std::max(SHORTEST_INTERVAL, interval_ - kIntervalStep);
  // Runs beside the fall on the same sprite, so it ends with the sprite or when a catch stops its
  // actions.
  sprite->runAction(engine::RepeatForever::create(
      sequenceAfterDelay(kCatchCheckSeconds, {engine::CallFunc::create(this, &Game004::dropSpriteMoveCheck)})));
}

void Game004::dropSpriteMoveCheck(engine::Node* node) {
  KQSprite* sprite = dynamic_cast<KQSprite*>(node);
  KQSprite* pillow = pillow_.get();
  if (!sprite || !pillow || !sprite->isEnabled()) return;
  // The sprite's position is relative to its parent while the pillow's rectangle is in world
  // coordinates. Only this one point is tested, not the whole picture.
  const engine::Vec2 world = sprite->getParent()->convertToWorldSpace(sprite->getPosition());
  if (!pillow->getContentRectInWorld().containsPoint(world)) return;
  // Stops the fall and the repeated check together, so one thing cannot be counted twice.
  sprite->stopAllActions();
  sprite->runAction(engine::ScaleTo::create(kShrinkSeconds, 0));
  addCount(sprite);
}

void Game004::addCount(KQSprite* sprite) {
  // Once the game has ended (also when it was lost while this thing fell) nothing counts.
  if (score_ >= neededScore_ || report_.isDone()) return;
  const int kind = kindOfPicture(sprite->getSpriteFileName());
  if (kind < 0) return;
  score_ += SCORES[kind];
  KQUtils::playEffect(kind == BUG ? "game004wrong" : "game004right");
  KQSprite* bar = layout_->getSubSpriteByKey("timeFront");
  if (!bar) {
    engine::logError("Game004", "games/game004.json has no sprite \"timeFront\"");
    if (score_ >= neededScore_) countLevel();
    return;
  }
  bar->setAnchorPoint({0, 0.5f});
  // A bug can take the score below 0, which shows as an empty bar, and a crown can carry it past
  // the goal: 19 + 3 = 22 of 20 still gives 1.
  const float fraction =
      score_ <= 0 ? 0 : score_ < neededScore_ ? static_cast<float>(score_) / static_cast<float>(neededScore_) : 1;
  bar->setScaleX(fraction);
  if (fraction >= 1) {
    // No more births and the time stands still.
    stopAllActions();
    countLevel();
  }
}

void Game004::timeChange() {
  // Only the display counts down; the game ends through the score or when the births are used up.
  if (timeLeft_ > 0) --timeLeft_;
  if (engine::TextLabel* label = timeLabel_.get()) label->setString(KQUtils::stringAddInt("", timeLeft_, 2));
}

// Comes either from addCount with a full bar or after the last birth. The bar's scale decides, so
// addCount must set it before calling; without a bar the score decides.
void Game004::countLevel() {
  KQSprite* bar = layout_ ? layout_->getSubSpriteByKey("timeFront") : nullptr;
  const bool won = bar ? bar->getScaleX() >= 1 : score_ >= neededScore_;
  report_.report(this, kReportZOrder, won);
}
