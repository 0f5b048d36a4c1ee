// Spa: the room around its tools — the greeting and voice lines, entering
// and leaving, "next" to the make-up room, and the corner menu with its
// snapshot.
#include "engine/actions/CallFunc.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "scenes/common/Common.h"
#include "scenes/common/DutyExplanation.h"
#include "scenes/common/GameState.h"
#include "scenes/common/RoomMenu.h"
#include "scenes/common/SceneRoute.h"
#include "engine/particles/ParticleSystem.h"
#include "scenes/salon/Spa.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQSpriteAni.h"
#include "toolkit/KQUtils.h"
#include "toolkit/widgets/KQHScrollLayer.h"

namespace {
constexpr float kFirstRunSlideSeconds = 1;
}  // namespace

void Spa::onRandomTime1(float) {
  KQUtils::playEffect(s_isFirstTimeIntoSpa ? "spa_ohitsjusttime" : "spa_ifeelabit");
  s_isFirstTimeIntoSpa = !s_isFirstTimeIntoSpa;
}

void Spa::onEnterTransitionDidFinish() {
  KQLayer::onEnterTransitionDidFinish();
  Common::playBgMusic(3);
  if (s_isFirstRun && scroll_) {
    scroll_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kFirstRunSlideSeconds, {0, scroll_->getPositionY()}),
         engine::CallFunc::create(this, &Spa::onFirstRunSlideDone)}));
    s_isFirstRun = false;
  }
  purgeUnusedTextures("onEnterTransitionDidFinish");
  if (duty_.isActive()) {
    DutyExplanationDef explanation;
    explanation.layoutFile = "games/duty/explain/spaGame.json";
    DutyExplanation::open(this, explanation);
  }
}

// Home on page 0: from now on only it and its neighbour are drawn.
void Spa::onFirstRunSlideDone() {
  if (scroll_) scroll_->showPage(0, true, false);
}

void Spa::onExit() {
  KQUtils::stopAllEffect();
  g_flagDutySalonBool = false;
  g_flagFirstEnter = false;
  KQLayer::onExit();
}

// Called on every release of a picked-up tool: the thank-you on the second
// use of the program's first visit, then a random voice line every third use.
void Spa::countToolUseForVoice() {
  const int before = voiceCounter_;
  voiceCounter_ = before + 1;
  if (before == 1 && s_isFirstThanks) {
    s_isFirstThanks = false;
    KQUtils::playEffect("spa_thanks");
    voiceCounter_ = 1;
  } else if (before + 1 > 2) {
    Common::playRandomModelEffect();
    voiceCounter_ = 0;
  }
}

void Spa::onButtonNext(engine::Node* node, const engine::Touch&) {
  KQUtils::playEffect("button");
  if (KQBase* next = KQBase::convertToKQBase(node)) next->setEnabled(false, false);
  Common::playModelEffectHaha();
  engine::logDebug("KQUtils", "%s: %s %d", "onButtonNext", "opening scene", SCENE_MAKE_UP);
  showSceneNumber(SCENE_MAKE_UP);
}

// ---- Corner menu -------------------------------------------------------------------------------------

void Spa::initPopMenu() {
  RoomMenuDef def;
  def.verticalItems = {RoomMenu::TAG_MUSIC, RoomMenu::TAG_CAMERA, RoomMenu::TAG_RATE};
  def.streetButton = true;
  def.streetButtonFollowsMenu = true;
  def.tallPhoneCapture = true;
  roomMenu_ = RoomMenu::create(this, this, def);
}

void Spa::closeCornerMenu() {
  if (roomMenu_) roomMenu_->closeMenu();
}

void Spa::onSnapshotWillCapture() {
  if (menuContainer_) menuContainer_->setVisible(false);
}

void Spa::onSnapshotClosed() {
  if (menuContainer_) menuContainer_->setVisible(true);
}

// ---- Daily duty ------------------------------------------------------------------------------------

// Every tool, proxy and hair touch counts; the 20th of today's spa duty reports it won.
void Spa::dutyClickCount() { duty_.countTap(this); }
