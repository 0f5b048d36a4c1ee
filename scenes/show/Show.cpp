/*
 * Sets up the show scene, swaps its stages and resets the shared flags when the scene is left. The
 * princess has to exist before the first stage, because a stage takes her out of g_modelToShow
 * while it is being created. init() therefore builds her, then the room menu, the stage, the
 * boyfriend and his menu, which lines up with a button of the room menu. Each later stage change
 * goes through toChangeBg(), which lifts both figures out of the old stage before that stage is
 * removed.
 */
#include "scenes/show/Show.h"

#include "engine/base/Log.h"
#include "engine/files/UserDefaults.h"
#include "scenes/common/Common.h"
#include "scenes/common/DutyExplanation.h"
#include "scenes/common/GameState.h"
#include "scenes/common/SceneFactory.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/show/ShowStage.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"
#include "ui/TNPopupMenu.h"

namespace {

constexpr const char* kTag = "Show";
constexpr float kReleaseTextureDelay = 0.5f;

// The prize count decides which stage has a gallery to show: 3 prizes give one to PARTY, 9 to
// DECK, while 0, 6 and 12 give none to either.
bool galleryOnStage(int stage, int prizes) {
  return (stage == ShowStage::PARTY && prizes >= 1 && prizes <= 5) ||
         (stage == ShowStage::DECK && prizes >= 7 && prizes <= 11);
}

}  // namespace

engine::Scene* Show::scene() { return createSceneWithLayer<Show>(); }

Show::~Show() {
  KQUtils::withdrawCallbackTarget(this);
  // Cleared only while it still points at this scene's princess, so a layer published by another
  // scene stays in place.
  if (g_modelToShow == princess_.get()) g_modelToShow = nullptr;
}

bool Show::init() {
  KQUtils::randomize();
  boyToggle_ = 1;
  if (!KQLayer::init()) return false;
  initModelLayer();
  RoomMenuDef menu;
  menu.verticalItems = {RoomMenu::TAG_MUSIC, RoomMenu::TAG_CAMERA, RoomMenu::TAG_AR_CAMERA, RoomMenu::TAG_RATE};
  menu.homeTune = 1;
  roomMenu_ = RoomMenu::create(this, this, menu);
  if (princess_) addChild(princess_.get(), PRINCESS_Z_ORDER);
  // A stage number left in g_flagShow wins; any other value, such as the 0 written by onExit,
  // leads to a random stage. The random pick is not written back to the global.
  stage_ = g_flagShow >= ShowStage::CHANGE_ROOM && g_flagShow <= ShowStage::DECK ? g_flagShow
                                                                                   : KQUtils::randomInt(3) + 1;
  toChangeBg();
  initBoyFriend();
  initRightBottomPopMenu();
  winkEye();
  return true;
}

// ---- The stage ----------------------------------------------------------------------

ShowStage* Show::getStageNode() const { return dynamic_cast<ShowStage*>(getChildByTag(TAG_STAGE)); }

void Show::changeStage(int stage) {
  stage_ = stage;
  g_flagShow = stage;
  toChangeBg();
}

void Show::toChangeBg() {
  KQUtils::stopAllEffect();
  // Both figures leave the old stage without clean-up and stay alive, so the
  // stage can go with everything it runs while her blink keeps running.
  if (boyLayer_) boyLayer_->removeFromParent(false);
  if (princess_) princess_->removeFromParent(false);
  removeChildByTag(TAG_STAGE);
  engine::logDebug("KQUtils", "%s: %s %d", "toChangeBg", "stage", stage_);
  Common::playBgMusic(ShowStage::tuneOf(stage_));
  if (ShowStage* stage = ShowStage::createStage(stage_)) {
    addChild(stage, STAGE_Z_ORDER, TAG_STAGE);
  }
  if (!princess_) return;
  // A stage that was built has already moved her into its layout during its init, so a missing
  // parent here means that no stage took her.
  if (!princess_->getParent()) {
    engine::logWarning(kTag, "no stage %d; the princess stands on the bare scene", stage_);
    addChild(princess_.get(), PRINCESS_Z_ORDER);
  }
  // He joins whatever parent she ended up with, one depth below her. On the first call from init()
  // he does not exist yet, and initBoyFriend() attaches him itself.
  if (boyLayer_) princess_->getParent()->addChild(boyLayer_.get(), princess_->getZOrder() - 1);
}

// ---- Appearing and leaving -------------------------------------------------------------

void Show::onEnter() {
  KQLayer::onEnter();
  KQUtils::stopAllEffect();
  if (galleryOnStage(stage_, engine::UserDefaults::shared().getInt("winPicShow"))) showUnlockPic();
}

void Show::onEnterTransitionDidFinish() {
  KQLayer::onEnterTransitionDidFinish();
  if (duty_.isActive()) {
    DutyExplanationDef explanation;
    explanation.layoutFile = DUTY_EXPLANATION;
    DutyExplanation::open(this, explanation, this, &Show::onDutyExplanationClosed);
  }
  scheduleOnce(engine::Handler<void(float)>(this, &Show::onReleaseTexture), kReleaseTextureDelay);
}

void Show::onReleaseTexture(float) { purgeUnusedTextures(nullptr); }

void Show::onDutyExplanationClosed() {
  if (TNPopupMenu* menu = roomMenu_ ? roomMenu_->getPopupMenu() : nullptr) menu->openMenu(true);
}

void Show::onExit() {
  KQUtils::stopAllEffect();
  KQUtils::withdrawCallbackTarget(this);
  // Leaving from the change room keeps the flag, so the newest prize can still fly in at a later
  // gallery.
  if (stage_ != ShowStage::CHANGE_ROOM) g_flagWinPicShow = false;
  const int prizes = engine::UserDefaults::shared().getInt("winPicShow");
  // With a gallery still being filled the next visit draws a random stage; at 0, 6 or 12 prizes
  // the recorded stage is kept.
  if ((prizes >= 1 && prizes <= 5) || (prizes >= 7 && prizes <= 11)) g_flagShow = 0;
  g_flagDutySalonBool = false;
  g_flagFirstEnter = false;
  if (g_modelToShow == princess_.get()) g_modelToShow = nullptr;
  KQLayer::onExit();
}

