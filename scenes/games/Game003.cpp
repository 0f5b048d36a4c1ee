// Game003: building the board, the two explanations, entering and leaving.
#include "scenes/games/Game003.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/text/TextLabel.h"
#include "scenes/common/DutyExplanation.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneFactory.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/street/DailyBonus.h"
#include "toolkit/KQActionSteps.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"

namespace {
// Builds the board and its model, then leads the player through two explanations before play
// starts. The layer's own timers and actions stay paused from entering until the second
// explanation is done; showScoring then resumes them and starts the clock. Each explanation names
// the method to run on closing, so the steps form a chain of callbacks.
constexpr float kFirstCreatureDelay = 1.5f;
constexpr float kNextExplanationDelay = 0.6f;
constexpr float kTimeTick = 0.933333f;
}  // namespace

engine::Scene* Game003::scene() { return createSceneWithLayer<Game003>(); }

bool Game003::init() {
  KQUtils::randomize();
  if (!KQLayer::init()) return false;
  // The order matters: the model reads its holes from the layout and takes neededScore_ in its
  // constructor, so both must be there before initInsetGameLogic.
  buildLayout();
  MiniGame::addBackButton(this, this, &Game003::backButtonOnClick);
  setTaskNeedScoreWithDay();
  initInsetGameLogic();
  updateGameProgress();
  timeLeft_ = START_SECONDS;
  return true;
}

void Game003::buildLayout() {
  layout_ = KQLayerJson::create("games/game_003.json");
  if (!layout_) return;
  const engine::Director& director = engine::Director::shared();
  layout_->setAnchorPoint({0.5f, 0});
  layout_->ignoreAnchorPointForPosition(false);
  layout_->setScale(TO_SCALE_WIDTH);
  layout_->setPosition(director.getWinSize().width / 2, 0);
  addChild(layout_.get());
  // The sky hangs from the top of the visible screen, whatever its shape.
  if (engine::Node* top = layout_->getSubNodeByKey("bgTop")) {
    const engine::Size visible = director.getVisibleSize();
    top->setAnchorPoint({0.5f, 1});
    top->ignoreAnchorPointForPosition(false);
    // The layout is scaled to the screen's width, so the visible height has to be given in layout
    // units. On a screen twice as high as wide the top lies at 2 x DESIGN_WIDTH.
    top->setPosition(384, visible.height / visible.width * DESIGN_WIDTH);
  } else {
    engine::logError("Game003", "games/game_003.json has no \"bgTop\"");
  }
  timeLabel_ = layout_->getSubLabelByKey("score_label");
  if (!timeLabel_) engine::logError("Game003", "games/game_003.json has no label \"score_label\"");
}

void Game003::setTaskNeedScoreWithDay() { neededScore_ = neededScoreOfDay(DailyBonus::getDays()); }

// Any day other than 1 and 2, including 0, needs 40.
int Game003::neededScoreOfDay(int day) { return day == 1 ? 20 : day == 2 ? 30 : 40; }

void Game003::initInsetGameLogic() {
  model_ = std::make_unique<InsetGame>(BUTTERFLY_LIMIT, BUG_LIMIT, neededScore_);
  if (!layout_) return;
  for (int i = 0; i < InsetGame::HOLE_COUNT; ++i) {
    const std::string key = KQUtils::stringAddInt("appear_rect_", i + 1, 1);
    if (engine::Node* hole = layout_->getSubNodeByKey(key)) {
      // Model holes count from 0 and layout keys from 1, so hole 0 takes its rectangle from the
      // key for 1. A missing key is logged and the remaining holes are still set.
      model_->setHole(i, hole->getBoundingBox());
    } else {
      engine::logError("Game003", "games/game_003.json has no \"%s\"", key.c_str());
    }
  }
}

// ---- Entering, explanations, leaving ------------------------------------------------

void Game003::onEnterTransitionDidFinish() {
  KQLayer::onEnterTransitionDidFinish();
  MiniGame::startMusic();
  // Scheduled before the pause below, so the 1.5 s start to run only when showScoring resumes the
  // layer.
  scheduleOnce(engine::Handler<void(float)>(this, &Game003::generateInset), kFirstCreatureDelay);
  // Nothing moves until both explanations are closed.
  pauseSchedulerAndActions();
  showExplanation("games/duty/explain/game003_1.json", "course_game003_1", &Game003::step1OnClick);
}

void Game003::showExplanation(const char* layoutFile, const char* voice, void (Game003::*onClosed)()) {
  dialog_ = DutyExplanation::open(this, MiniGame::explanation(layoutFile, voice), this, onClosed);
  // Without a dialog nobody could close it, and the layer would stay paused; the chain therefore
  // moves on directly.
  if (!dialog_) (this->*onClosed)();
}

void Game003::afterExplanation(void (Game003::*next)()) {
  // The closing dialog stays in the tree a little longer than this wait.
  if (DutyExplanation* closing = dialog_.get()) {
    // The wait runs on the dialog because this layer is paused and its own actions would not
    // advance.
    closing->runAction(sequenceAfterDelay(kNextExplanationDelay, {engine::CallFunc::create(this, next)}));
  } else {
    (this->*next)();
  }
}

void Game003::step1OnClick() { afterExplanation(&Game003::step2DIalog); }

void Game003::step2DIalog() {
  showExplanation("games/duty/explain/game003_2.json", "course_game003_2", &Game003::step2OnClick);
}

void Game003::step2OnClick() { afterExplanation(&Game003::showScoring); }

void Game003::showScoring() {
  // Ends the pause set on entering, which frees the first creature's timer and lets the clock
  // action below run. The first timeChange comes one tick later, not at once.
  resumeSchedulerAndActions();
  runAction(engine::RepeatForever::create(
      sequenceAfterDelay(kTimeTick, {engine::CallFunc::create(this, &Game003::timeChange)})));
}

void Game003::backButtonOnClick(engine::Node*, const engine::Touch&) { gotoStreet(); }

void Game003::onExit() {
  MiniGame::onLeave();
  KQLayer::onExit();
}
