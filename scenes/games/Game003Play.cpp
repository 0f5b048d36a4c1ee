// Game003: the creatures coming and going, taps, the time and progress
// displays and the end of the game.
#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/text/TextLabel.h"
#include "scenes/games/Game003.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"

namespace {
constexpr float kButterflyScale = 1.5f;
constexpr float kRiseFrom = -70;  // below the hole's middle
constexpr float kRiseTo = 20;     // above it
constexpr float kMoveSeconds = 1;
constexpr float kStaySeconds = 1;
// Indexed by hole / 3: a creature in hole 4 belongs to the middle row and gets 15.
constexpr int kRowZOrders[] = {5, 15, 25};  // back, middle and front row of holes
constexpr int kReportZOrder = 200;
constexpr int kLabelFontSize = 38;
const engine::Color3B kLabelColour{0, 0, 255};

engine::Vec2 middleOf(const engine::Rect& r) { return {r.midX(), r.midY()}; }
}  // namespace

// Makes one creature and schedules its own next call, so the chain goes on until endGame
// unschedules it. The interval is shortened first, even when no creature comes: 2.0 becomes 1.9,
// then 1.8, down to 0.5 after about fifteen calls.
void Game003::generateInset(float) {
  // Drops any call still pending on this layer, so the chain cannot double.
  unscheduleAllSelectors();
  interval_ = std::max(SHORTEST_INTERVAL, interval_ - 0.1f);
  const engine::Handler<void(float)> next(this, &Game003::generateInset);
  const _Inset* inset = model_ ? model_->generateNextInset() : nullptr;
  // Null means a full board, every creature made, or no model. Asking again later finds a hole
  // once a creature has sunk back.
  if (!inset) {
    scheduleOnce(next, RETRY_INTERVAL);
    return;
  }
  if (KQSprite* sprite = createCreatureSprite(*inset)) {
    const engine::Vec2 middle = middleOf(inset->rectangle);
    const engine::Vec2 down(middle.x, middle.y + kRiseFrom);
    sprite->setPosition(down);
    // Rising, staying and sinking take 1 + 1 + 1 = 3 seconds, during which the hole counts as
    // taken. The call comes last because it removes the sprite.
    sprite->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kMoveSeconds, {middle.x, middle.y + kRiseTo}), engine::DelayTime::create(kStaySeconds),
         engine::MoveTo::create(kMoveSeconds, down), engine::CallFunc::create(this, &Game003::insetDidDisappear)}));
    layout_->addChild(sprite, kRowZOrders[inset->hole / 3]);
  } else {
    // Without its picture the creature cannot be shown: it leaves the board at once.
    model_->removeUnAnimatingInsetByTag(inset->tag);
  }
  scheduleOnce(next, interval_);
}

KQSprite* Game003::createCreatureSprite(const _Inset& inset) {
  if (!layout_) return nullptr;
  KQSprite* sprite = KQSprite::create(std::string(inset.picture) + ".png");
  if (!sprite) return nullptr;
  if (inset.kind == _Inset::BUTTERFLY) {
    sprite->setScale(kButterflyScale);
    if (KQSprite* wings = KQSprite::create("games/butterfly_m.png")) {
      const engine::Size body = sprite->getContentSize();
      wings->setAnchorPoint({0.5f, 0.5f});
      wings->setPosition(body.width / 2, body.height / 2);
      sprite->addChild(wings, sprite->getZOrder() - 1, WINGS_TAG);
      wings->runAction(engine::RepeatForever::create(engine::Sequence::create(
          {engine::ScaleTo::create(0.1f, 0.1f, 1), engine::DelayTime::create(0.2f), engine::ScaleTo::create(0.1f, 1, 1)})));
    }
  }
  sprite->clickEffect = false;
  sprite->setOnClick(this, &Game003::clickDone);
  // The tag links the picture to the model's record; clickDone and insetDidDisappear look the
  // creature up by it.
  sprite->setTag(inset.tag);
  return sprite;
}

void Game003::clickDone(engine::Node* node, const engine::Touch& touch) {
  KQSprite* sprite = dynamic_cast<KQSprite*>(node);
  if (!sprite) return;
  // Each creature can be tapped once, even when the tap below does not count.
  sprite->setEnabled(false, true);
  if (report_.isDone()) return;
  const _Inset* inset = model_->getInsetByTag(sprite->getTag());
  if (!inset) return;
  const engine::Vec2 point = sprite->convertToNodeSpace(touch.getLocation());
  const engine::Size scaled = sprite->getContentScaleSize();
  if (!engine::Rect(0, 0, scaled.width, scaled.height).containsPoint(point)) return;
  if (inset->kind == _Inset::BUTTERFLY) {
    sprite->removeAllChildren(true);
    KQUtils::playEffect("game003wrong");
  } else {
    KQUtils::playEffect("game003right");
  }
  sprite->loadSpriteTexture(std::string(inset->picture) + "_flap.png", false);
  // The creature stays on the board and keeps its hole until it has sunk back; insetDidDisappear
  // tests for the end of the game, not this method.
  model_->updateGameScoreWithFlapedInset(*inset);
  updateGameProgress();
}

void Game003::insetDidDisappear(engine::Node* sprite) {
  // The record goes first, so that isGameOver below finds the board empty after the last creature.
  model_->removeUnAnimatingInsetByTag(sprite->getTag());
  sprite->removeFromParent(true);
  // Creatures still sinking after the end are cleared away above but must not end the game again.
  if (report_.isDone()) return;
  KQSprite* progress = layout_ ? layout_->getSubSpriteByKey("progress") : nullptr;
  if ((progress && progress->getScaleX() >= 1) || model_->isGameOver()) endGame();
}

void Game003::endGame() {
  unscheduleAllSelectors();
  // The layer's own timers and actions (the creature timer and the time
  // display) stop; the creatures on the board sink back as usual and the
  // back button keeps working in case no result dialog comes.
  stopAllActions();
  // The game also ends when the creatures run out, so the score decides: 18 of 20 is a loss.
  report_.report(this, kReportZOrder, model_->getScore() >= model_->getNeededScore());
}

void Game003::timeChange() {
  // The count stops at 0 and is only shown; running out of time ends nothing here.
  if (timeLeft_ > 0) --timeLeft_;
  if (engine::TextLabel* label = timeLabel_.get()) label->setString(KQUtils::stringAddInt("", timeLeft_, 2));
}

void Game003::updateGameProgress() {
  if (!layout_) return;
  if (KQSprite* progress = layout_->getSubSpriteByKey("progress")) {
    // Tapped butterflies can push the score below 0, which shows as an empty bar; 15 of 20 gives
    // 0.75.
    const float fraction =
        std::clamp(static_cast<float>(model_->getScore()) / static_cast<float>(model_->getNeededScore()), 0.0f, 1.0f);
    // The box is read before the anchor moves to the left edge. Putting that edge back where it
    // was lets the bar grow to the right without shifting.
    const engine::Rect box = progress->getBoundingBox();
    progress->setAnchorPoint({0, 0.5f});
    progress->setPosition(box.minX(), box.midY());
    progress->setScaleX(fraction);
  }
  if (engine::TextLabel* label = timeLabel_.get()) {
    label->setFontName("Arial");
    label->setFontSize(kLabelFontSize);
    label->setColor(kLabelColour);
  }
}
