/*
 * Builds, rebuilds and tears down the make-up room. init creates three layers for princess, tool
 * strip and side column, then fills them; initVariables runs first because the side layer needs
 * the scale it sets. The player's choices live in the global look flags, so initModel can recreate
 * the picture stack from them, and resetRoom zeroes those flags and runs the same builders again.
 * The static members outlast a scene and steer the greeting, the first-time scrolls and the voice
 * counter. Entering with an active duty resets the room; leaving it closes an open stroke.
 */
#include "scenes/salon/MakeUp.h"

#include "engine/actions/Fade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneFactory.h"
#include "scenes/common/SceneRoute.h"
#include "toolkit/KQUtils.h"
#include "toolkit/paint/KQCanvas.h"
#include "toolkit/widgets/KQScrollLayer.h"

bool MakeUp::s_isFirstTimeIntoMakeUp = true;
bool MakeUp::s_isFirstRun = true;
std::array<bool, MakeUp::SIDE_SLOT_COUNT> MakeUp::s_sideFirstShow = {true, true, true, true, true,
                                                                      true, true, true, true};
int MakeUp::changeTimes = 0;

namespace {

constexpr int kBackgroundZ = -1;
constexpr int kModelZ = 0;
constexpr int kBottomZ = 20;
constexpr int kSideZ = 30;
constexpr float kSmallPhoneSideScale = 0.9f;
// A voice line after this many changes.
constexpr int kChangesPerVoice = 2;

// The princess's default hair and lenses when neither was chosen yet.
struct DefaultLook {
  int hair, eye;
};
// Indexed by model number minus one: model 3 gets hair 15 and lens 2.
constexpr DefaultLook kDefaultLooks[] = {{1, 1}, {11, 4}, {15, 2}, {2, 6}};

engine::Size windowSize() { return engine::Director::shared().getWinSize(); }

}  // namespace

engine::Scene* MakeUp::scene() { return createSceneWithLayer<MakeUp>(); }

// The statics survive the room, so building a new scene alone would not bring back the first
// greeting or the first-show scrolls.
void MakeUp::resetProcessState() {
  s_isFirstTimeIntoMakeUp = true;
  s_isFirstRun = true;
  s_sideFirstShow.fill(true);
  changeTimes = 0;
}

bool MakeUp::init() {
  if (!KQLayer::init()) return false;
  initVariables();
  const engine::Size w = windowSize();
  // The offset is 0 at scale 1. At scale 1.25 in a window 1000 high it is 125, which is how far a
  // layer scaled about its centre would sink its bottom edge.
  const float layerY = (TO_SCALE_WIDTH - 1) * w.height / 2;
  modelLayer_ = KQLayer::create();
  bottomLayer_ = engine::Layer::create();
  sideLayer_ = engine::Layer::create();
  if (!modelLayer_ || !bottomLayer_ || !sideLayer_) return false;
  modelLayer_->setScale(TO_SCALE_WIDTH);
  modelLayer_->setPosition(0, layerY);
  addChild(modelLayer_.get(), kModelZ);
  bottomLayer_->setScale(TO_SCALE_WIDTH);
  bottomLayer_->setPosition(0, layerY);
  addChild(bottomLayer_.get(), kBottomZ);
  sideLayer_->setScale(sideScale_);
  sideLayer_->setVisible(false);
  addChild(sideLayer_.get(), kSideZ);

  initFrames();
  initModel();
  initRendering();
  initPopMenu();
  initBackground();
  playGreeting();
  return true;
}

void MakeUp::initVariables() {
  currentPage_ = 0;
  selectedTag_ = NO_SELECTION;
  sideMenuTag_ = NO_SIDE_MENU;
  colours_ = MakeUpColours();
  for (Applier& applier : appliers_) applier = Applier();
  currentKind_ = MakeUpKind::None;
  source_.reset();
  target_.reset();
  cleanMode_ = false;
  iPhone5_ = KQUtils::getDeviceType() == "iPhone5";
  // Used for the side layer and for the cells of the side menus, so bar and thumbnails shrink
  // together.
  sideScale_ = iPhone5_ ? kSmallPhoneSideScale : TO_SCALE_WIDTH;
}

void MakeUp::initBackground() {
  const engine::Size w = windowSize();
  engine::Sprite* background = engine::Sprite::create("makeUp/backGround.png");
  if (!background) return;
  background->setScale(1.5f * TO_SCALE_HEIGHT);
  background->setPosition(w.width / 2, w.height / 2);
  // Added last in init, yet the negative depth keeps it behind the princess and the menus.
  addChild(background, kBackgroundZ);
}

void MakeUp::playGreeting() {
  KQUtils::stopAllEffect();
  KQUtils::playEffect(s_isFirstTimeIntoMakeUp ? "makeUp_ohcanyoumake" : "makeUp_hahaplesasedesign");
  // Flipped on each call, so the first and third visits share one greeting and the second gets the
  // other.
  s_isFirstTimeIntoMakeUp = !s_isFirstTimeIntoMakeUp;
}

// ---- The princess -------------------------------------------------------------------------------

void MakeUp::initModel() {
  // The model's own look applies only when neither hair nor lens is set. A model number outside 1
  // to 4 borrows the first row, but g_flagModel itself stays as it is.
  if (g_flagHair == 0 && g_flagEye == 0) {
    const int model = g_flagModel >= 1 && g_flagModel <= 4 ? g_flagModel : 1;
    g_flagHair = kDefaultLooks[model - 1].hair;
    g_flagEye = kDefaultLooks[model - 1].eye;
  }
  // Reached with a zero only if the other flag was set: hair 5 with lens 0 becomes hair 5 with
  // lens 1. Hair and lens are placed unconditionally below, so both need a number.
  if (g_flagHair == 0) g_flagHair = 1;
  if (g_flagEye == 0) g_flagEye = 1;

  KQLayer& model = *modelLayer_;
  // Fixed parts of the stack need no slot, since only removing all children of the model layer
  // takes them away. A picture that cannot be created is skipped.
  auto addPicture = [&model](const std::string& file, engine::Vec2 position, int zOrder) {
    if (KQSprite* sprite = KQSprite::create(file)) {
      sprite->setPosition(position);
      model.addChild(sprite, zOrder);
    }
  };
  addPicture(KQUtils::createFileName("makeUp/model/", g_flagModel), {374, 411}, 0);
  addPicture("makeUp/bathTowel.png", {313, 109}, 1);
  if (g_flagEarring > 0) placeLook(earring_, "makeUp/earring/earring/", g_flagEarring, {379, 409}, 1, 32);
  if (g_flagNecklace > 0) placeLook(necklace_, "makeUp/necklace/necklace/", g_flagNecklace, {360, 115}, 2, 28);
  if (g_flagTiara > 0) placeLook(tiara_, "makeUp/tiara/tiara/", g_flagTiara, {383, 860}, 1, 40);
  addPicture(KQUtils::createFileName("makeUp/model/eyeBase", g_flagModel), {376, 542}, MODEL_ZORDER_EYE_BASE);
  addPicture(KQUtils::createFileName("makeUp/model/eyeLid", g_flagModel), {374, 560}, MODEL_ZORDER_EYE_LIP);
  addPicture("makeUp/model/eyeWhite.png", {375, 549}, MODEL_ZORDER_EYE_WHITE);
  addPicture("makeUp/model/lashDefault.png", {376, 552}, MODEL_ZORDER_LASH_DEFAULT);
  placeLook(hair_, "makeUp/hair/hairLeft/", g_flagHair, {374, 492}, 1.5f, 30);
  placeLook(eye_, "makeUp/eye/eye/", g_flagEye, {376, 548.5f}, 1, MODEL_ZORDER_EYE);
  // Without a tiara this passes -1, which asks for picture number 0; tiaraLight returns when that
  // file does not exist.
  tiaraLight(g_flagTiara - 1);
}

KQSprite* MakeUp::placeLook(engine::RefPtr<KQSprite>& slot, const char* folder, int number, engine::Vec2 position,
                            float scale, int zOrder) {
  // The old picture goes before the new one is created. If creation fails, the slot is null and
  // nothing is shown in its place.
  if (slot) slot->removeFromParent(true);
  slot = KQSprite::create(KQUtils::createFileName(folder, number));
  if (!slot) return nullptr;
  slot->setPosition(position);
  slot->setScale(scale);
  modelLayer_->addChild(slot.get(), zOrder);
  return slot.get();
}

void MakeUp::countChange() {
  // Changes one and two only count; the third plays a voice line and starts the count again from
  // 0.
  if (++changeTimes > kChangesPerVoice) {
    Common::playRandomModelEffect();
    changeTimes = 0;
  }
}

// ---- Corner menu and snapshot --------------------------------------------------------------------

void MakeUp::initPopMenu() {
  RoomMenuDef def;
  def.verticalItems = {RoomMenu::TAG_MUSIC, RoomMenu::TAG_RESET, RoomMenu::TAG_CAMERA, RoomMenu::TAG_RATE};
  def.streetButtonFollowsMenu = true;
  def.tallPhoneCapture = true;
  roomMenu_ = RoomMenu::create(this, this, def);
  initSponge();
}

void MakeUp::onSnapshotWillCapture() {
  // Tools and menus must not appear in the picture. The strip and sponge are merely hidden and
  // return in onSnapshotClosed, whereas the side menu is removed and has to be opened again by the
  // player.
  bottomLayer_->setVisible(false);
  if (sponge_) sponge_->setVisible(false);
  hideSideMenu();
}

void MakeUp::onSnapshotTaken() {
  // hideSideMenu kept the selection, so it is dropped here.
  selectedTag_ = NO_SELECTION;
  sideMenuTag_ = NO_SIDE_MENU;
}

void MakeUp::onSnapshotClosed() {
  bottomLayer_->setVisible(true);
  if (sponge_) sponge_->setVisible(true);
}

// ---- Entering, leaving, resetting ------------------------------------------------------------------

void MakeUp::onEnter() {
  KQLayer::onEnter();
  // A princess made up for the duty starts afresh, even if she was made up before.
  if (duty_.isActive()) resetRoom();
}

void MakeUp::onEnterTransitionDidFinish() {
  KQLayer::onEnterTransitionDidFinish();
  purgeUnusedTextures("onEnterTransitionDidFinish");
  // Waits for the transition to finish, so the slide is not spent while the scene is still coming
  // in.
  playFirstRunSlideIn();
  if (duty_.isActive()) {
    DutyExplanationDef def;
    def.layoutFile = DUTY_EXPLANATION;
    dutyExplanation_ = DutyExplanation::open(this, def);
  }
}

void MakeUp::dutyClickCount() { duty_.countTap(this); }

void MakeUp::onExit() {
  // A stroke still open when the room goes keeps what was painted.
  finishStroke();
  g_flagDutySalonBool = false;
  g_flagFirstEnter = false;
  KQLayer::onExit();
}

void MakeUp::resetRoom() {
  // Remembered because initVariables sets the page back to 0 and initFrames builds a new strip;
  // the page is shown again at the end.
  const int page = currentPage_;
  onBackHome();
  removeSideMenu();
  modelLayer_->removeAllChildren(true);
  sideLayer_->removeAllChildren(true);
  bottomLayer_->removeAllChildren(true);
  // Clears clothing and accessories chosen outside this room too, not only hair, lens and
  // jewellery. With hair and lens both at 0, initModel then falls back to the model's default
  // look.
  for (int32_t* flag : {&g_flagDress, &g_flagMask, &g_flagEarring, &g_flagEye, &g_flagHair, &g_flagGuitar,
                        &g_flagNecklace, &g_flagHat, &g_flagMuffler, &g_flagTiara, &g_flagWing, &g_flagSparklers,
                        &g_flagBracelet}) {
    *flag = 0;
  }
  // The slots hold references of their own. Without these resets an earring, say, would stay
  // reachable through its getter after leaving the screen, because initModel fills that slot only
  // when its flag is above 0.
  hair_.reset();
  eye_.reset();
  earring_.reset();
  necklace_.reset();
  tiara_.reset();
  tiaraLight_.reset();
  initVariables();
  initModel();
  g_makeUpArray.clear();
  initRendering();
  initFrames();
  currentPage_ = page;
  if (pageScroll_) pageScroll_->showPage(page, false, false);
}
