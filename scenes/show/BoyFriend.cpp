/*
 * Dresses the boyfriend in a room assembled from one JSON layout: two frames are lifted out of it
 * to back the bars, the outfit menu is placed over them, and the figure stays inside the layout.
 * The layout has to be loaded first, because the frames and the figure are looked up in it by key.
 * Taps return from the outfit menu as a category and an item number, which goes into a global and
 * onto the figure in the same call. Frames or a figure that the layout lacks are left out and the
 * room still opens.
 */
#include "scenes/show/BoyFriend.h"

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneFactory.h"
#include "scenes/common/SceneRoute.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"
#include "toolkit/widgets/KQHScrollLayer.h"
#include "toolkit/widgets/KQVScrollLayer.h"

namespace {

// The room remembers its first entry and each category's first opening.
OutfitMenuMemory s_memory;

const std::vector<OutfitCategory>& categories() {
  // The position in this list is the category number the menu reports, so the order has to stay
  // skin first, then the garments as BoyGarment lists them: entry 3 holds the cloaks, and
  // garmentOf(3) gives value 2, Cloak.
  static const std::vector<OutfitCategory> list = {
      {"boyFriend/skinIcon/", BoyFriendFigure::SKIN_COUNT, 130}, {"boyFriend/clothesIcon/", 10, 130},
      {"boyFriend/pantsIcon/", 10, 130},                         {"boyFriend/cloakIcon/", 7, 110},
      {"boyFriend/crownIcon/", 6, 130},                          {"boyFriend/epauletIcon/", 6, 130},
      {"boyFriend/swordIcon/", 6, 110},                          {"boyFriend/shoeIcon/", 10, 110},
  };
  return list;
}

constexpr int kEnterTune = 3;
constexpr float kIPhone5Scale = 0.95f;
constexpr float kIPhone5ThumbX = 620;
// The sparkle starts this far in from the figure's left edge.
constexpr float kSparkleX = 150;

engine::Size windowSize() { return engine::Director::shared().getWinSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::shared().getVisibleOrigin(); }

}  // namespace

void BoyFriend::resetMemory() { s_memory = OutfitMenuMemory(); }

engine::Scene* BoyFriend::scene() { return createSceneWithLayer<BoyFriend>(); }

bool BoyFriend::init() {
  if (!KQLayer::init()) return false;
  autoRegisterTouchDelegate = false;
  initWithJson();
  initFrames();
  initPopMenu();
  initModel();
  return true;
}

void BoyFriend::initWithJson() {
  const engine::Size w = windowSize();
  layout_ = KQLayerJson::create(BoyFriendFigure::LAYOUT_FILE);
  // Without a layout, takeFromLayout yields null, the figure is not built, and the menu is made
  // with a zero bar height and side size.
  if (!layout_) return;
  layout_->setScale(TO_SCALE_WIDTH);
  layout_->setAnchorPoint({0.5f, 0.5f});
  // With the anchor honoured, the position below places the layout's centre, not its corner, at
  // the middle of the window.
  layout_->ignoreAnchorPointForPosition(false);
  layout_->setPosition(w.width / 2, w.height / 2);
  addChild(layout_.get(), LAYOUT_Z_ORDER);
}

engine::RefPtr<KQSprite> BoyFriend::takeFromLayout(const char* key) {
  KQSprite* sprite = layout_ ? layout_->getSubSpriteByKey(key) : nullptr;
  if (!sprite) {
    engine::logDebug("KQUtils", "%s: %s", "BoyFriend: the layout lacks", key);
    return nullptr;
  }
  // Held before the removal, since the layout may own the last other reference and the sprite
  // would be destroyed as it leaves its parent.
  engine::RefPtr<KQSprite> taken = sprite;
  sprite->removeFromParent(false);
  return taken;
}

// ---- Bars ------------------------------------------------------------------------------

void BoyFriend::initFrames() {
  const engine::Size w = windowSize();
  const engine::Vec2 o = visibleOrigin();
  const float s = TO_SCALE_WIDTH;
  barFrame_ = takeFromLayout("frame1");
  // Stays 0 when the frame is missing, which puts the category buttons at y 0; a frame 150 high
  // puts them at 50.
  float barHeight = 0;
  if (barFrame_) {
    barFrame_->setAnchorPoint({0.5f, 0});
    barFrame_->setPosition(w.width / 2, o.y);
    addChild(barFrame_.get(), BAR_FRAME_Z_ORDER);
    barHeight = barFrame_->getBoundingBox().size.height;
  }
  sideFrame_ = takeFromLayout("frame2");
  engine::Size side;
  if (sideFrame_) {
    side = sideFrame_->getBoundingBox().size;
    sideFrame_->setAnchorPoint({0, 0});
    // In a 768 by 1024 window with a zero origin, a 140 by 700 frame lands at x 768 - 140 - 30 =
    // 598 and y 162 - 90 = 72.
    sideFrame_->setPosition(w.width - o.x - side.width - 30, (w.height - side.height) / 2 - o.y - 90);
    sideFrame_->setVisible(false);
    addChild(sideFrame_.get(), SIDE_FRAME_Z_ORDER);
  }

  OutfitMenuDef def;
  def.buttonFolder = "boyFriend/icon/";
  def.categories = categories();
  def.nextButton = "button/boyNext.png";
  def.barRect = {o.x, 0, 768 * s, 130 * s};
  def.buttonY = barHeight / 3;
  def.nextButtonY = (o.y + 50) * s;
  def.buttonWidth = 105 * s;
  def.buttonScale = s;
  def.barZOrder = BAR_Z_ORDER;
  def.barPressedOpacity = 180;
  def.slideSeconds = 1;
  // The origin is divided by s because the rows are scaled by s: an origin of 30 at scale 1.5
  // takes 20 off, giving 700.
  def.thumbX = KQUtils::isIPhone5() ? kIPhone5ThumbX : 720 - o.x / s;
  def.thumbY = -o.y;
  def.thumbScale = s;
  def.rowScale = s;
  def.listZOrder = LIST_Z_ORDER;
  // For the same 140 by 700 frame the list begins at x 628, y 102, which is 30 right of and 30
  // above the frame's corner, and is 860 high.
  const engine::Rect list(w.width - o.x - side.width, (w.height - side.height) / 2 - o.y - 60, side.width,
                          side.height + 160);
  outfitMenu_ = OutfitMenu::create(this, this, list, def, s_memory, this);
}

// ---- The boyfriend ---------------------------------------------------------------------

void BoyFriend::initModel() {
  if (!figure_.build(layout_.get())) return;
  if (KQUtils::isIPhone5()) figure_.figure()->setScale(kIPhone5Scale);
}

void BoyFriend::onItemTapped(int category, int n) {
  KQUtils::playEffect("selected");
  KQSprite* figure = figure_.figure();
  if (!figure) return;
  // The sparkle starts at mid height near the left edge, so a skin choice or a garment without a
  // picture still has a place for it; a worn garment then pulls it to its own position.
  OutfitMenu::sparkle(sparkle_, figure, {kSparkleX, figure->getContentSize().height / 2});
  // The skin has to leave here: it is no garment, and garmentOf(0) would give -1, an index outside
  // the garment tables.
  if (category == SKIN) {
    g_flagBoySkin = n;
    figure_.setSkin(n);
    return;
  }
  const BoyGarment garment = garmentOf(category);
  // Recorded even when the picture turns out to be missing and wear returns null.
  BoyFriendFigure::globalOf(garment) = n;
  KQSprite* worn = figure_.wear(garment, n);
  if (worn && sparkle_) sparkle_->setPosition(worn->getPosition());
}

// ---- Bar taps --------------------------------------------------------------------------

void BoyFriend::onCategoryTapped() { KQUtils::playEffect("selected"); }

void BoyFriend::onCategoryDone() { purgeUnusedTextures("onClickScrollMenu"); }

void BoyFriend::onNextTapped() {
  // Stage 0 becomes 1, while a stage already set, such as 3, is kept and opened again.
  if (g_flagShow == 0) g_flagShow = 1;
  g_boyIsHere = 1;
  engine::logDebug("KQUtils", "%s: %s %d", "onClickScrollMenu", "opening the show, stage", g_flagShow);
  showSceneNumber(SCENE_SHOW);
  purgeUnusedTextures("onClickScrollMenu");
}

void BoyFriend::onListShown(bool shown) {
  if (sideFrame_) sideFrame_->setVisible(shown);
}

// ---- Corner menu and snapshot ------------------------------------------------------------

void BoyFriend::initPopMenu() {
  RoomMenuDef def;
  def.verticalItems = {RoomMenu::TAG_MUSIC, RoomMenu::TAG_CAMERA, RoomMenu::TAG_RATE};
  def.homeTune = 1;
  roomMenu_ = RoomMenu::create(this, this, def);
}

void BoyFriend::showControls(bool shown) {
  if (outfitMenu_) outfitMenu_->bar()->setVisible(shown);
  if (barFrame_) barFrame_->setVisible(shown);
  KQVScrollLayer* list = outfitMenu_ ? outfitMenu_->list() : nullptr;
  // With no list the side frame keeps its state, so closing a snapshot does not bring up an empty
  // frame.
  if (!list) return;
  list->setVisible(shown);
  if (sideFrame_) sideFrame_->setVisible(shown);
}

void BoyFriend::onSnapshotWillCapture() { showControls(false); }

void BoyFriend::onSnapshotClosed() { showControls(true); }

// ---- Appearing -------------------------------------------------------------------------------

void BoyFriend::onEnterTransitionDidFinish() {
  KQLayer::onEnterTransitionDidFinish();
  Common::playBgMusic(kEnterTune);
  if (outfitMenu_) outfitMenu_->slideIn();
  purgeUnusedTextures(nullptr);
}
