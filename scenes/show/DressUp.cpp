/*
 * Runs the princess's wardrobe: a category bar and a side list feed taps into one handler, which
 * records the item in the garment's global and changes the figure. The figure lives in a layer of
 * its own, so starting over can empty that layer and build her again from the reset outfit.
 * Blinking and the greeting run on timed actions started during init, independently of the taps.
 * Some memory, such as the tap count behind the voice lines, is static and carries over from one
 * visit to the next.
 */
#include "scenes/show/DressUp.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "scenes/common/Common.h"
#include "scenes/common/DutyExplanation.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneFactory.h"
#include "scenes/common/SceneRoute.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/widgets/KQHScrollLayer.h"

namespace {

// The wardrobe remembers its first entry and each category's first opening.
OutfitMenuMemory s_memory;
// The first dress ever chosen earns its own compliment.
bool s_firstDress = true;

// Turns a bar category into a garment, so it must keep the order of categories() below: index 4 is
// the tiara in both.
constexpr Garment kGarments[DressUp::CATEGORY_COUNT] = {
    Garment::Dress, Garment::Tippet,   Garment::Necklace,  Garment::Earring, Garment::Tiara,
    Garment::Glove, Garment::Bracelet, Garment::Stockings, Garment::Shoe,    Garment::Prop};

const std::vector<OutfitCategory>& categories() {
  static const std::vector<OutfitCategory> list = {
      {"dressUp/dress/dressThumb/", 31, 130},         {"dressUp/tippet/tippetThumb/", 9, 130},
      {"makeUp/necklace/necklaceThumb/", 21, 135},    {"makeUp/earring/earringThumb/", 21, 110},
      {"makeUp/tiara/tiaraThumb/", 26, 130},          {"dressUp/glove/gloveThumb/", 11, 135},
      {"dressUp/bracelet/braceletThumb/", 21, 110},   {"dressUp/stockings/stockingsThumb/", 9, 110},
      {"dressUp/shoe/shoeThumb/", 16, 135},           {"dressUp/prop/propThumb/", 15, 135},
  };
  return list;
}

constexpr float kBlinkGapSeconds = 0.4f;
constexpr float kEyesClosedSeconds = 0.2f;
constexpr float kBlinkBaseSeconds = 4;
constexpr int kBlinkRandomSeconds = 5;
constexpr float kGreetingDelaySeconds = 1;
// Voice lines come after this many thumbnail taps.
constexpr int kTapsPerVoiceLine = 2;
constexpr float kIPhone5SideScale = 0.9f;
constexpr float kIPhone5PrincessScale = 0.95f;
constexpr float kIPhone5ThumbX = 620;

engine::Size windowSize() { return engine::Director::shared().getWinSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::shared().getVisibleOrigin(); }

}  // namespace

int DressUp::clickTimes = 0;

// What is reset here is static and outlives the room; without this call a new room continues from
// the previous one's state.
void DressUp::resetMemory() {
  s_memory = OutfitMenuMemory();
  s_firstDress = true;
  clickTimes = 0;
}

Garment DressUp::garmentOf(int category) { return kGarments[category]; }

engine::Scene* DressUp::scene() { return createSceneWithLayer<DressUp>(); }

bool DressUp::init() {
  KQUtils::randomize();
  if (!KQLayer::init()) return false;
  autoRegisterTouchDelegate = false;
  initFrames();
  initModelLayer();
  initPopMenu();
  const engine::Size w = windowSize();
  if (engine::Sprite* background = engine::Sprite::create("dressUp/bg.png")) {
    // Added after the bars and the princess, so its depth rests on the z order, not on the order
    // of the calls.
    background->setPosition(w.width / 2, w.height / 2);
    addChild(background, BACKGROUND_Z_ORDER);
  }
  scheduleBlinks();
  return true;
}

// ---- Bars ------------------------------------------------------------------------------

void DressUp::initFrames() {
  const engine::Size w = windowSize();
  const engine::Vec2 o = visibleOrigin();
  const float s = TO_SCALE_WIDTH;
  bottomBar_ = engine::Sprite::create("dressUp/button/bottomBar.png");
  if (bottomBar_) {
    bottomBar_->setScale(s);
    // Half the scaled height puts the bar's lower edge at 0: a picture 100 high at scale 1.5 is
    // centred at 75.
    bottomBar_->setPosition(w.width / 2, bottomBar_->getContentSize().height * s / 2);
    addChild(bottomBar_.get(), BOTTOM_BAR_Z_ORDER);
  }

  sideLayer_ = engine::Layer::create();
  if (KQUtils::getDeviceType() == "iPhone5") {
    sideLayer_->setScale(kIPhone5SideScale);
    sideLayer_->setPosition(40, 0);
  } else {
    sideLayer_->setScale(s);
    sideLayer_->setPosition(o);
  }
  sideLayer_->setVisible(false);
  addChild(sideLayer_.get(), SIDE_LAYER_Z_ORDER);
  // Stands in for the picture's size when the side bar cannot be loaded, so the list below still
  // gets a usable area.
  engine::Size side(140, 760);
  sideBar_ = engine::Sprite::create("dressUp/button/sideBar.png");
  if (sideBar_) {
    side = sideBar_->getContentSize();
    sideBar_->setAnchorPoint({1, 0.5f});
    // The right edge of the visible area is converted into the side layer's own space, so the
    // layer's scale and position must be set before this. With the anchor at the right middle, the
    // bar ends exactly at that edge.
    sideBar_->setPosition(sideLayer_->convertToNodeSpace({w.width - o.x, 0}).x, w.height / 2 + 28);
    sideLayer_->addChild(sideBar_.get());
  }

  OutfitMenuDef def;
  def.buttonFolder = "dressUp/button/";
  def.categories = categories();
  def.nextButton = "button/next.png";
  def.barRect = {o.x, o.y, 768 * s, 140 * s};
  def.buttonY = (o.y + 42) * s;
  def.nextButtonY = (o.y + 40) * s;
  def.buttonWidth = 105 * s;
  def.buttonScale = s;
  def.barY = 20;
  def.barZOrder = CATEGORY_BAR_Z_ORDER;
  def.barPressedOpacity = 130;
  def.slideSeconds = 0.3f;
  def.thumbX = KQUtils::isIPhone5() ? kIPhone5ThumbX : 720 - o.x / s;
  def.thumbY = -o.y;
  // The lower edge is raised by 70 and the height cut by 70, so the top stays put. A 140 by 760
  // side in a 768 by 1024 window with a zero origin gives y 132 + 70 = 202 and height 690, ending
  // at 892 as the centred side would.
  const engine::Rect list(w.width - o.x - side.width, (w.height - side.height) / 2 - o.y + 70, side.width,
                          side.height - 70);
  outfitMenu_ = OutfitMenu::create(this, sideLayer_.get(), list, def, s_memory, this);
}

// ---- The princess ----------------------------------------------------------------------

void DressUp::initModelLayer() {
  const engine::Size w = windowSize();
  princessLayer_ = KQLayer::create();
  princessLayer_->autoRegisterTouchDelegate = false;
  princessLayer_->setAnchorPoint({0.55f, 0.5f});
  // Centres an area of 680 by 1130 and shifts it 60 left; it may start outside the window. At 768
  // by 1024 the position is 44 - 60 = -16 and -53.
  princessLayer_->setPosition((w.width - 680) / 2 - 60, (w.height - 1130) / 2);
  if (KQUtils::isIPhone5()) princessLayer_->setScale(kIPhone5PrincessScale);
  addChild(princessLayer_.get(), PRINCESS_Z_ORDER);
  buildPrincess();
}

// Kept apart from the layer's creation because starting over repeats this step alone, on the
// emptied layer.
void DressUp::buildPrincess() { figure_.build(princessLayer_.get(), PrincessFigure::wardrobeDef()); }

void DressUp::onItemTapped(int category, int n) {
  dutyClickCount();
  KQUtils::playEffect("selected");
  // Counted up before the test, so from 0 the third tap speaks: 1 and 2 pass, 3 exceeds 2 and the
  // count returns to 0.
  if (++clickTimes > kTapsPerVoiceLine) {
    Common::playRandomModelEffect();
    clickTimes = 0;
  }
  const Garment garment = garmentOf(category);
  const PiecePlacement& place = PrincessFigure::wardrobeDef().garments[static_cast<size_t>(garment)];
  OutfitMenu::sparkle(sparkle_, princessLayer_.get(), place.position);
  if (category == DRESS) {
    // A dress counts twice, so dresses alone bring a voice line on every second tap: from 1 the
    // count goes to 2 and 3, then to 4, which speaks, resets and ends at 1 again.
    ++clickTimes;
    if (s_firstDress) {
      s_firstDress = false;
      KQUtils::playEffect("dressUp_what_a_nice_dress");
      clickTimes = 1;
    }
    g_flagDressType = 2;
  }
  // The old light goes before the new tiara is put on; the new one follows after wear, at the end.
  // A tiara also clears the hat flag.
  if (category == TIARA) {
    g_flagHat = 0;
    figure_.removeTiaraLight();
  }
  // Written even when the picture is missing; in that case the sparkle stays where it was started.
  PrincessFigure::globalOf(garment) = n;
  if (figure_.wear(garment, n) && sparkle_) sparkle_->setPosition(place.position);
  // The index counts from 0 while items count from 1, so item 5 asks for light 4.
  if (category == TIARA) tiaraLight(n - 1);
}

void DressUp::tiaraLight(int index) { figure_.showTiaraLight(index); }

// ---- Bar taps --------------------------------------------------------------------------

void DressUp::onCategoryTapped() {
  dutyClickCount();
  if (roomMenu_) roomMenu_->closeMenu();
}

void DressUp::dutyClickCount() { duty_.countTap(this); }

void DressUp::onCategoryDone() {
  KQUtils::playEffect("click");
  purgeUnusedTextures("onClickScrollMenu");
}

void DressUp::onNextTapped() {
  // Set without looking at the old value, so leaving from here starts the show at stage 1 even if
  // a later stage was reached.
  g_flagShow = 1;
  engine::logDebug("KQUtils", "%s: %s %d", "onClickScrollMenu", "opening the show, stage", g_flagShow);
  showSceneNumber(SCENE_SHOW);
}

// The side layer carries the side bar and was handed to the menu along with the list's area, so
// one switch covers them.
void DressUp::onListShown(bool shown) { sideLayer_->setVisible(shown); }

// ---- Blinks and the greeting ------------------------------------------------------------

// The blink's actions are made once and run again at every blink, so a
// running wardrobe allocates nothing for it.
void DressUp::scheduleBlinks() {
  // Drawn once for the visit, so the interval does not vary from blink to blink: a draw of 3 gives
  // 4 + 3 = 7 seconds each time.
  const float every = kBlinkBaseSeconds + static_cast<float>(KQUtils::randomInt(kBlinkRandomSeconds));
  runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::DelayTime::create(every), engine::CallFunc::create(this, &DressUp::onRandomTime)})));
  runAction(engine::Sequence::create({engine::DelayTime::create(kGreetingDelaySeconds),
                                      engine::CallFunc::create(this, &DressUp::onRandomTime1)}));
  // Entry i blinks i + 1 times. A double blink closes the eyes at 0 and 0.4 seconds and opens them
  // at 0.2 and 0.6.
  for (size_t i = 0; i < blinks_.size(); ++i) {
    blinks_[i] = engine::Repeat::create(engine::Sequence::create({engine::CallFunc::create(this, &DressUp::closedEye),
                                                                  engine::DelayTime::create(kBlinkGapSeconds)}),
                                        static_cast<unsigned>(i + 1));
  }
  // One shared action serves each blink, so it must finish before the next closing runs it again:
  // the closed time of 0.2 has to stay below the gap of 0.4.
  eyesOpening_ = engine::Sequence::create(
      {engine::DelayTime::create(kEyesClosedSeconds), engine::CallFunc::create(this, &DressUp::openEye)});
}

// One or two blinks.
void DressUp::onRandomTime() { runAction(blinks_[static_cast<size_t>(KQUtils::randomInt(2))].get()); }

void DressUp::closedEye() {
  figure_.closeEyes();
  runAction(eyesOpening_.get());
}

void DressUp::openEye() { figure_.openEyes(); }

void DressUp::onRandomTime1() { music1(); }

void DressUp::music1() { KQUtils::playEffect("dressUp_ohhurryup"); }

// ---- Corner menu and snapshot ------------------------------------------------------------

void DressUp::initPopMenu() {
  RoomMenuDef def;
  def.verticalItems = {RoomMenu::TAG_MUSIC, RoomMenu::TAG_RESET, RoomMenu::TAG_CAMERA, RoomMenu::TAG_RATE};
  roomMenu_ = RoomMenu::create(this, this, def);
}

void DressUp::onRoomMenuReset() {
  // The list is closed and the outfit reset before the princess is rebuilt, so that she is dressed
  // from the reset choices.
  if (outfitMenu_) outfitMenu_->closeList();
  resetOutfitForStartOver();
  // The figure lets go of its pieces before the layer's children are removed, so it does not keep
  // pieces that are no longer on the layer.
  figure_.clear();
  princessLayer_->removeAllChildren(true);
  // The sparkle was placed on the princess layer and went with its children; keeping the reference
  // would leave later taps moving a detached one.
  sparkle_ = nullptr;
  buildPrincess();
}

void DressUp::onSnapshotWillCapture() {
  if (outfitMenu_) {
    outfitMenu_->bar()->setVisible(false);
    // The selection is dropped along with the bar because the side layer, hidden below, is not
    // brought back when the snapshot closes.
    outfitMenu_->clearSelection();
  }
  if (bottomBar_) bottomBar_->setVisible(false);
  sideLayer_->setVisible(false);
}

// Restores the two bars but leaves the side layer hidden; it shows again when the menu next
// reports a list through onListShown.
void DressUp::onSnapshotClosed() {
  if (outfitMenu_) outfitMenu_->bar()->setVisible(true);
  if (bottomBar_) bottomBar_->setVisible(true);
}

// ---- Appearing and leaving -----------------------------------------------------------------

void DressUp::onEnterTransitionDidFinish() {
  KQLayer::onEnterTransitionDidFinish();
  if (outfitMenu_) outfitMenu_->slideIn();
  purgeUnusedTextures("onEnterTransitionDidFinish");
  // The explanation waits until the transition is over and opens only while the duty is active.
  if (duty_.isActive()) {
    DutyExplanationDef def;
    def.layoutFile = DUTY_EXPLANATION;
    dutyDialog_ = DutyExplanation::open(this, def);
  }
}

void DressUp::onExit() {
  // Effects are not tied to this layer, so a voice line still playing would otherwise run on into
  // the next scene.
  KQUtils::stopAllEffect();
  // Both flags are cleared on leaving by whatever route, the next button or the corner menu, since
  // onExit runs for each.
  g_flagDutySalonBool = false;
  g_flagFirstEnter = false;
  KQLayer::onExit();
}
