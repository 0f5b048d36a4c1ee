// Game004: building the field, the explanation, the hint arrows and the
// pillow, entering and leaving.
#include "scenes/games/Game004.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/text/TextLabel.h"
#include "scenes/common/DutyExplanation.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneFactory.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/games/MiniGame.h"
#include "toolkit/KQActionSteps.h"
#include "toolkit/KQSprite.h"
#include "toolkit/layout/KQLayerJson.h"

namespace {
constexpr float kLayoutHeight = 1024;
constexpr float kPillowRow = 35;
constexpr int kPillowTouchPriority = -100;
constexpr float kSwing = 20;
constexpr float kSwingSeconds = 0.3f;
constexpr float kFirstDropDelay = 1;
constexpr int kLabelFontSize = 50;
const engine::Color3B kLabelColour{0, 0, 255};
}  // namespace

engine::Scene* Game004::scene() { return createSceneWithLayer<Game004>(); }

// initWithJson has to run before initWithEvent, which looks up the pillow in the layout. A missing
// layout does not make init fail; the game then has no pillow.
bool Game004::init() {
  waitingForFirstMove_ = true;
  if (!Layer::init()) return false;
  initWithJson();
  initWithEvent();
  return true;
}

void Game004::initWithJson() {
  layout_ = KQLayerJson::create("games/game004.json");
  if (layout_) {
    const engine::Size window = engine::Director::shared().getWinSize();
    layout_->setScale(TO_SCALE_WIDTH);
    // Anchor and position together pin the layout's top middle to the window's top middle, so any
    // difference in height shows at the bottom.
    layout_->setAnchorPoint({0.5f, 1});
    layout_->ignoreAnchorPointForPosition(false);
    layout_->setPosition(window.width / 2, window.height);
    addChild(layout_.get());
  }
  MiniGame::addBackButton(this, this, &Game004::backButtonOnClick);
  timeLeft_ = START_SECONDS;
  timeLabel_ = layout_ ? layout_->getSubLabelByKey("label") : nullptr;
  if (engine::TextLabel* label = timeLabel_.get()) {
    label->setColor(kLabelColour);
    label->setScale(1);
    label->setFontName("Arial");
    // Fixed text that has to match START_SECONDS; timeChange writes the label only after the first
    // tick.
    label->setString("30");
    label->setFontSize(kLabelFontSize);
  } else {
    engine::logError("Game004", "games/game004.json has no label \"label\"");
  }
}

void Game004::initWithEvent() {
  pillow_ = layout_ ? layout_->getSubSpriteByKey("pillow") : nullptr;
  KQSprite* pillow = pillow_.get();
  if (!pillow) {
    engine::logError("Game004", "games/game004.json has no sprite \"pillow\": nothing can be caught");
    return;
  }
  pillow->moveAble = true;
  // The pillow slides sideways only, so its height stays as set below.
  pillow->moveY = false;
  pillow->setAnchorPoint({0.5f, 0});
  // The row is counted from the bottom of a layout 1024 high: a box height of 1024 gives y = 35,
  // one of 1100 gives 111.
  pillow->setPosition(384, layout_->getBoundingBox().size.height - kLayoutHeight + kPillowRow);
  // step1OnClick and initArrows place the hint arrows by this saved position, so it must be saved
  // after the pillow is placed.
  pillow->saveCurrentPosition();
  pillow->touchPriority = kPillowTouchPriority;
  pillow->setOnTouchAble(this, &Game004::pillowOnTouchAble);
  pillow->setOnWillMoveTo(this, &Game004::pillowOnWillMoveTo);
}

// ---- Entering, the explanation and the hints ------------------------------------------

void Game004::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  MiniGame::startMusic();
  // When no dialog opens, nothing would ever call step1OnClick, so the hints are shown at once
  // instead.
  if (!DutyExplanation::open(this, MiniGame::explanation("games/duty/explain/game004_1.json", "course_game004"), this,
                             &Game004::step1OnClick)) {
    step1OnClick();
  }
}

void Game004::step1OnClick() {
  KQSprite* pillow = pillow_.get();
  // A pillow is only ever found through layout_, so past this check layout_ is used without a test
  // of its own, here and in initArrows.
  if (!pillow) return;
  initArrows();
  if (engine::Node* down = layout_->getSubNodeByKey("thisButton")) {
    const engine::Vec2 at = pillow->getSavedPosition();
    down->setVisible(true);
    down->setAnchorPoint({0.5f, 0});
    // Both anchors are at the bottom middle, so adding the pillow's height stands the arrow on its
    // top edge.
    down->setPosition(at.x, at.y + pillow->getContentSize().height);
    if (KQBase* kq = KQBase::convertToKQBase(down)) kq->saveCurrentPosition();
    swingForever(down, {0, kSwing});
  }
}

// Expects a live pillow, which step1OnClick has checked. The arrows touch the pillow's sides and
// swing away from it: with the pillow at x = 384 and 200 wide, they stand at 284 and 484.
void Game004::initArrows() {
  KQSprite* pillow = pillow_.get();
  const engine::Vec2 at = pillow->getSavedPosition();
  const float halfWidth = pillow->getContentSize().width / 2;
  struct Arrow {
    const char* key;
    engine::Vec2 anchor;
    float x;
    float outward;
  };
  for (const Arrow& arrow : {Arrow{"leftButton", {1, 0}, at.x - halfWidth, -kSwing},
                             Arrow{"rightButton", {0, 0}, at.x + halfWidth, kSwing}}) {
    engine::Node* node = layout_->getSubNodeByKey(arrow.key);
    if (!node) continue;
    node->setAnchorPoint(arrow.anchor);
    node->setPosition(arrow.x, at.y);
    if (KQBase* kq = KQBase::convertToKQBase(node)) kq->saveCurrentPosition();
    node->setVisible(true);
    swingForever(node, {arrow.outward, 0});
  }
}

// The two moves cancel out, so the arrow is back at its start every 0.6 seconds and does not
// drift.
void Game004::swingForever(engine::Node* arrow, engine::Vec2 offset) {
  arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::MoveBy::create(kSwingSeconds, offset), engine::MoveBy::create(kSwingSeconds, offset * -1)})));
}

// A mere touch hides only the arrow above the pillow; the side arrows stay until the pillow moves.
void Game004::pillowOnTouchAble(engine::Node*, const engine::Touch&) {
  if (!waitingForFirstMove_ || !layout_) return;
  if (engine::Node* down = layout_->getSubNodeByKey("thisButton")) {
    down->stopAllActions();
    down->setVisible(false);
  }
}

bool Game004::pillowOnWillMoveTo(engine::Node*, const KQTouchEvent&) {
  if (!waitingForFirstMove_) return true;
  // Cleared at the first move, so that later moves return early and the falling is started only
  // once.
  waitingForFirstMove_ = false;
  for (const char* key : {"leftButton", "rightButton"}) {
    if (engine::Node* arrow = layout_->getSubNodeByKey(key)) {
      arrow->stopAllActions();
      arrow->setVisible(false);
    }
  }
  runAfter(kFirstDropDelay, &Game004::initWithDrop);
  return true;
}

// The delay runs as an action of the layer itself, so stopAllActions on the layer, as in addCount,
// also cancels steps still waiting.
void Game004::runAfter(float delay, void (Game004::*step)()) {
  runAction(sequenceAfterDelay(delay, {engine::CallFunc::create(this, step)}));
}

void Game004::backButtonOnClick(engine::Node*, const engine::Touch&) { gotoStreet(); }

void Game004::onExit() {
  MiniGame::onLeave();
  Layer::onExit();
}
