// The make-up table's tool strip (nine pages along the bottom), the gesture
// shared by every make-up item, the proxies that open side menus and the
// side menus of thumbnails.
#include <algorithm>
#include <cmath>

#include "engine/actions/DelayTime.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "scenes/common/Common.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/salon/MakeUp.h"
#include "toolkit/KQInstantActions.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerPList.h"
#include "toolkit/paint/KQCanvas.h"
#include "toolkit/widgets/KQHScrollLayer.h"
#include "toolkit/widgets/KQTrackBar.h"
#include "toolkit/widgets/KQVScrollLayer.h"

// Ties a proxy to the list it opens: the numbered pictures to show, the key that decides the cell
// height, and the handler that receives a tapped thumbnail.
struct MakeUp::SideMenuDef {
  int page;
  int tag;  // of the proxy that opens it
  const char* folder;
  int count;
  const char* key;
  int slot;  // first-show slot
  void (MakeUp::*onClick)(engine::Node*, const engine::Touch&);
};

namespace {

constexpr const char* TAG = "KQUtils";
constexpr float kPageWidth = 768;
constexpr float kStripHeight = 200;
// Strip, items, mascara and side column get ever lower values, so pieces that overlap do not
// compete for a touch on equal terms.
constexpr int kStripPriority = -5;
constexpr int kItemPriority = -7;
constexpr int kMascaraPriority = -9;
constexpr int kSidePriority = -10;
constexpr int kMakeUpItemZ = 55;
constexpr int kReturnedZ = 16;
constexpr int kPickUpActionTag = 8301;
constexpr float kPickUpDelay = 0.2f;
constexpr float kReturnSeconds = 0.3f;
// A quick upward drag above the strip picks an item up at once.
constexpr float kQuickPickUpMinY = 160;
constexpr float kQuickPickUpTravel = 40;
// A proxy swiped further sideways than this (and more than upwards) is a strip scroll.
constexpr float kProxySwipeTravel = 100;
constexpr int kBlusherFirstPage = 3, kBlusherSecondPage = 4;
constexpr int kLinerPage = 1;
constexpr int kLipFirstPage = 5, kLipSecondPage = 6;
constexpr int kLipsPerPage = 8;
// The side menu's column in the room.
constexpr float kSideColumnX = 650, kSideColumnWidth = 118, kSideListHeight = 635, kSideListBottom = 53;
constexpr float kSideFirstShowSpeed = 2000;  // points a second of the first-show scroll

// Declared early because openProxy needs it, while the table it searches stands at the end of the
// file.
const MakeUp::SideMenuDef* sideMenuOf(int page, int tag);

engine::Size windowSize() { return engine::Director::shared().getWinSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::shared().getVisibleOrigin(); }

KQBase* kqOf(engine::Node* node) { return KQBase::convertToKQBase(node); }

// The page an item of the strip lies on: its layout's place in the strip.
int pageOf(engine::Node* item) { return item && item->getParent() ? item->getParent()->getTag() : -1; }

}  // namespace

// ---- The strip -------------------------------------------------------------------------------------

void MakeUp::initFrames() {
  // Also called by resetRoom once the bottom and side layers have been emptied, so it builds
  // everything in both of them from nothing, including the side bar.
  const engine::Size w = windowSize();
  if (engine::Sprite* background = engine::Sprite::create("makeUp/button/scrollBg.png")) {
    background->setAnchorPoint({0.5f, 0});
    background->setPosition(w.width / 2, 0);
    bottomLayer_->addChild(background);
  }
  KQScrollItemList items;
  for (int page = 0; page < PAGE_COUNT; ++page) {
    const std::string file = "makeUp/pageLayer/page" + std::to_string(page + 1) + ".plist";
    pages_[page] = KQLayerPList::create(file, false);
    KQLayer* content = pages_[page].get();
    if (content) {
      attachScrollItemEvent(page, pages_[page].get());
    } else {
      // A missing page stays an empty page so that the others keep their numbers.
      engine::logError(TAG, "%s: %s", "initFrames missing page", file.c_str());
      content = KQLayer::create();
    }
    content->setAnchorPoint({0, 0});
    if (KQScrollItem* item = KQScrollItem::create(content, kPageWidth, kStripHeight)) items.pushBack(item);
  }
  pageScroll_ = KQHScrollLayer::create();
  pageScroll_->touchPriority = kStripPriority;
  pageScroll_->swallowTouches = true;
  // Only the page shown and its neighbours are drawn.
  pageScroll_->initWithItems(&items,
                             KQScrollLayerDef{.scrollRect = engine::Rect(0, 0, kPageWidth, kStripHeight), .lazy = true});
  pageScroll_->setOnPageChange(this, &MakeUp::onScrollMakeUpPageChange);
  bottomLayer_->addChild(pageScroll_.get(), 1);

  pageDots_ = KQTrackBar::create();
  pageDots_->setSpriteFile("dotGray.png", "dotWhite.png", 0.6f, 10);
  pageDots_->setPosition(w.width / 2, visibleOrigin().y + 10);
  bottomLayer_->addChild(pageDots_.get(), 2);
  pageScroll_->setPageChangedTrackbar(pageDots_.get());

  // On the first visit the strip starts away from its resting place at x 0; playFirstRunSlideIn
  // brings it in later.
  if (s_isFirstRun) {
    pageScroll_->setPositionX(pageScroll_->getMinPosition());
    pageScroll_->setFirstPageLoaded(true);
  }
  buildSideLayer();
}

void MakeUp::buildSideLayer() {
  const engine::Size w = windowSize();
  sideBar_ = engine::Sprite::create("makeUp/button/sideBar.png");
  // Without the bar picture the side menus still work: setUpScrollSide then uses a fixed bottom
  // edge.
  if (!sideBar_) return;
  sideBar_->setPosition(iPhone5_ ? 645 : 705, w.height / 2 + 40);
  sideLayer_->addChild(sideBar_.get());
}

void MakeUp::playFirstRunSlideIn() {
  if (!s_isFirstRun) return;
  // Cleared before anything moves, so the slide happens once in a process and later rooms start
  // with the strip in place.
  s_isFirstRun = false;
  if (pageScroll_) {
    pageScroll_->runAction(engine::MoveTo::create(2, {0, pageScroll_->getPositionY()}));
  }
  if (sponge_) {
    // The sponge begins at the bottom edge and stays out of the way for 2.1 seconds, just longer
    // than the strip's 2-second slide, then appears and rises to its saved position.
    sponge_->setPositionY(0);
    sponge_->runAction(engine::Sequence::create({engine::DelayTime::create(2.1f), KQActionShow::create(sponge_.get()),
                                                 engine::MoveTo::create(0.6f, sponge_->getSavedPosition())}));
  }
}

void MakeUp::attachScrollItemEvent(int page, KQLayerPList* layout) {
  if (page == kLinerPage) {
    if (KQSprite* liner = layout->getSubSpriteByKey("01")) liner->setCustomizeTouchRect({60, 0, 260, 240}, true);
    if (KQSprite* proxy = layout->getSubSpriteByKey("to01")) proxy->setCustomizeTouchRect({0, 10, 80, 200}, true);
    if (KQSprite* shadow = layout->getSubSpriteByKey("03")) {
      // Turned before the loop below saves each item's pose, so a returned shadow applier comes
      // back to 20 degrees and not to 0.
      shadow->setRotation(20);
      shadow->setCustomizeTouchRect({-10, -50, 120, 160}, true);
    }
    if (KQSprite* reflection = layout->getSubSpriteByKey("03reflection")) reflection->setRotation(20);
  }
  if (page == kLipFirstPage || page == kLipSecondPage) {
    for (int k = 1; k <= kLipsPerPage; ++k) {
      if (KQSprite* lip = layout->getSubSpriteByKey(KQUtils::stringAddInt("", k, 2))) {
        lip->setCustomizeTouchRect({13, 13, 63, 300}, true);
        lip->setUserTag(1);
      }
      if (KQSprite* bottle = layout->getSubSpriteByKey(KQUtils::stringAddInt("bottle0", k, 1))) {
        // The bottle is only decoration beside its lipstick. The loop below gives it handlers like
        // any other item, but it stays disabled.
        bottle->setEnabled(false, false);
      }
    }
  }
  for (int i = 0; i < layout->getSubNodeCount(); ++i) {
    KQSprite* item = layout->getSubSpriteByIndex(i);
    if (!item) continue;
    const std::string& key = layout->getSubKeyByIndex(i);
    // The resting pose is recorded before any gesture can change it; onScrollItemTouchEnded
    // restores an applier from these values.
    item->saveCurrentPosition();
    item->saveCurrentScale();
    item->saveCurrentZOrder();
    item->saveCurrentRotate();
    item->touchPriority = kItemPriority;
    // The key decides an item's role, and the first match wins: mascara colours, proxies starting
    // with "to", the "next" button, passive pictures, and finally the items that can be dragged
    // and painted with.
    if (KQUtils::startWith(key, "mascara")) {
      item->setColor2(engine::Color3B::white());
      item->swallowTouches = true;
      item->touchPriority = kMascaraPriority;
      item->clickAble = true;
      item->setOnTouchEnded(this, &MakeUp::toChangeLashApplier);
    } else if (KQUtils::startWith(key, "to")) {
      item->setColor2(engine::Color3B::white());
      item->clickAble = true;
      if (page == kBlusherFirstPage) item->setCustomizeTouchRect({2, 30, 74, 160}, true);
      if (page == kBlusherSecondPage) item->setCustomizeTouchRect({-1, 57, 132, 52}, true);
      item->setOnTouchEnded(this, &MakeUp::onScrollItemClickTo);
    } else if (key == "next") {
      item->runAction(engine::RepeatForever::create(
          engine::Sequence::create({engine::FadeOut::create(1), engine::FadeIn::create(1)})));
      item->setOnClick(this, &MakeUp::onButtonNext);
    } else if (KQUtils::endWith(key, "reflection") || KQUtils::startWith(key, "_")) {
      // Reflections and keys starting with an underscore get no handlers; they keep only the saved
      // pose and the priority.
      continue;
    } else {
      layout->reorderChild(item, kMakeUpItemZ);
      item->setOnClick(this, &MakeUp::toRenderThings);
      item->setOnTouchAble(this, &MakeUp::onScrollItemTouchAble);
      item->setOnTouchEnded(this, &MakeUp::onScrollItemTouchEnded);
      item->setOnWillMoveTo(this, &MakeUp::onScrollItemWillMoveTo);
      item->setOnMoving(this, &MakeUp::onScrollItemMoving);
      item->noClickMoveEffect();
      item->setRelativeMove(true);
    }
  }
}

KQLayerPList* MakeUp::getPage(int page) const {
  // Null both for a page number out of range, such as the -1 that pageOf gives an item without a
  // parent, and for a page whose layout could not be loaded.
  return page >= 0 && page < PAGE_COUNT ? pages_[page].get() : nullptr;
}

KQSprite* MakeUp::pageItem(int page, const std::string& key) const {
  KQLayerPList* layout = getPage(page);
  return layout ? layout->getSubSpriteByKey(key) : nullptr;
}

KQSprite* MakeUp::pageItem(int page, int index) const {
  KQLayerPList* layout = getPage(page);
  return layout ? layout->getSubSpriteByIndex(index) : nullptr;
}

void MakeUp::showScrollItemShadow(KQSprite* item, bool show, float delay) {
  KQLayerPList* layout = item ? getPage(pageOf(item)) : nullptr;
  if (!layout) return;
  // The reflection is found by key: item "03" owns "03reflection".
  KQSprite* reflection = layout->getSubSpriteByKey(layout->getSubKeyByNode(item) + "reflection");
  if (!reflection) return;
  // Cancels a delayed show that is still waiting. Otherwise an item picked up again soon after its
  // return would have its reflection reappear under the empty place.
  reflection->stopAllActions();
  if (!show) {
    reflection->setVisible(false);
  } else if (delay <= 0) {
    reflection->setVisible(true);
  } else {
    reflection->runAction(engine::Sequence::create({engine::DelayTime::create(delay), KQActionShow::create(reflection)}));
  }
}

void MakeUp::hopItem(KQSprite* item) {
  if (!item) return;
  // The tag lets a new hop replace a running one without touching the item's other actions.
  item->stopActionByTag(HOP_ACTION_TAG);
  engine::Action* hop = item->runAction(engine::Sequence::create(
      {engine::MoveBy::create(0.2f, {0, 25}), engine::MoveBy::create(0.2f, {0, -25})}));
  if (hop) hop->setTag(HOP_ACTION_TAG);
}

void MakeUp::onScrollMakeUpPageChange(KQScrollLayer*, int page, int) {
  // Whatever belonged to the old page is dropped: side menu, selection, source picture, sponge
  // mode and the drawing layer's visibility.
  currentPage_ = page;
  closeCornerMenu();
  removeSideMenu();
  selectedTag_ = NO_SELECTION;
  // Tags repeat from page to page: tag 1 is the lenses on page 0 and the necklaces on page 7. A
  // stale value would make openProxy take the new proxy for the open one and close instead of
  // open.
  sideMenuTag_ = NO_SIDE_MENU;
  sideLayer_->setVisible(false);
  endCleanMode();
  removeSource();
  if (drawLayer_) drawLayer_->setVisible(false);
}

void MakeUp::onButtonNext(engine::Node* item, const engine::Touch&) {
  KQUtils::playEffect("button");
  // Disabled before the scene change starts, so a second tap cannot ask for it again.
  if (KQBase* kq = kqOf(item)) kq->setEnabled(false, false);
  Common::playModelEffectHaha();
  engine::logDebug(TAG, "%s: %s %d", "onButtonNext", "opening scene", SCENE_DRESS_UP);
  showSceneNumber(SCENE_DRESS_UP);
}

// ---- The gesture of a make-up item -------------------------------------------------------------------

void MakeUp::onScrollItemTouchAble(engine::Node* item, const engine::Touch& touch) {
  // A press only arms the item. Holding it for 0.2 seconds runs the pick-up, a quick upward drag
  // does so earlier in onScrollItemWillMoveTo, and lifting the finger first cancels it.
  KQBase* kq = kqOf(item);
  if (!kq) return;
  closeCornerMenu();
  if (drawLayer_) drawLayer_->setVisible(false);
  endCleanMode();
  kq->setUserTag(ITEM_PRESSED);
  // The delayed callback receives only the item, so the finger's state is kept here for it and
  // updated as the finger moves.
  heldTouch_ = touch;
  // The pick-up runs on the item, so that the end of the touch cancels it.
  engine::Action* pickUp = item->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kPickUpDelay), engine::CallFunc::create(this, &MakeUp::onScrollItemDragActionTimer)}));
  if (pickUp) pickUp->setTag(kPickUpActionTag);
  const int tag = item->getTag();
  if (pageOf(item) == kLinerPage && (tag == 1 || tag == 3)) {
    KQSprite* proxy = pageItem(kLinerPage, KQUtils::stringAddInt("to", tag, 2));
    // Pressing the liner or shadow applier brings up its colours at once. The check matters
    // because openProxy toggles: with the menu already open, the call would close it.
    if (proxy && sideMenuTag_ != proxy->getTag()) openProxy(proxy);
  }
}

bool MakeUp::onScrollItemWillMoveTo(engine::Node* item, const KQTouchEvent& event) {
  KQBase* kq = kqOf(item);
  if (!kq) return false;
  // While the item is merely pressed, any movement too large for a click cancels the timed
  // pick-up. Unless picked up, the item keeps this tag, so later moves are tested again.
  if (kq->getUserTag() == ITEM_PRESSED && !kq->isMaybeClick()) {
    item->stopActionByTag(kPickUpActionTag);
    if (event.touch) heldTouch_ = *event.touch;
    // Both limits must be passed. From y 130 to 175 the finger travels 45 and ends above 160, so
    // the item is lifted; from 130 to 165 it travels only 35, so it is not.
    if (heldTouch_.getLocation().y > kQuickPickUpMinY && event.offsetFromStartInWorld.y > kQuickPickUpTravel) {
      onScrollItemDragActionTimer(item);
      if (pageScroll_) pageScroll_->showCurrPage(false);
    }
    // Refuses this step even if the pick-up has just run; later moves are allowed once the tag
    // reads ITEM_PICKED_UP.
    return false;
  }
  return kq->getUserTag() == ITEM_PICKED_UP;
}

void MakeUp::onScrollItemMoving(engine::Node*, const KQTouchEvent& event) {
  // The applier and the paint share one finger: while the canvas accepts drawing, each move of the
  // item is passed on as a move of the stroke.
  if (canvas_ && canvas_->isTouchDrawEnabled() && event.touch) canvas_->doTouchMoved(*event.touch);
}

void MakeUp::onScrollItemTouchEnded(engine::Node* item, const KQTouchEvent& event) {
  KQBase* kq = kqOf(item);
  if (!kq) return;
  // Comes before the hop and the timed restores, since stopping everything afterwards would end
  // the hop as well.
  item->stopAllActions();
  if (drawLayer_) drawLayer_->setVisible(true);
  // Three endings: an applier that was lifted closes its stroke and flies back, a click hops in
  // place, and a drag that never became a pick-up is put back without animation.
  if (kq->getUserTag() == ITEM_PICKED_UP) {
    if (KQLayerPList* layout = getPage(pageOf(item))) {
      for (int i = 0; i < layout->getSubNodeCount(); ++i) {
        // Puts every piece of the page on one depth, not just the returning item.
        if (engine::Node* node = layout->getSubNodeByIndex(i)) layout->reorderChild(node, kReturnedZ);
      }
    }
    // The canvas receives the final touch before finishStroke closes the stroke, so the last bit
    // of the drag can still be painted.
    if (canvas_ && canvas_->isTouchDrawing() && event.touch) canvas_->doTouchEnded(*event.touch);
    finishStroke();
    if (pageScroll_) pageScroll_->resumeScroll();
    // The reflection waits as long as the flight home, 0.3 seconds, and so returns when the item
    // lands.
    showScrollItemShadow(static_cast<KQSprite*>(kq), true, kReturnSeconds);
    kq->restoreSavedScale(kReturnSeconds);
    kq->restoreSavedPosition(kReturnSeconds);
    kq->restoreSavedRotate(kReturnSeconds);
    countChange();
  } else if (kq->isMaybeClick()) {
    KQUtils::playEffect("selected");
    hopItem(static_cast<KQSprite*>(kq));
  } else {
    kq->restoreSavedPosition();
  }
}

// ---- Proxies and side menus ----------------------------------------------------------------------------

void MakeUp::onScrollItemClickTo(engine::Node* item, const KQTouchEvent& event) {
  dutyClickCount();
  const engine::Vec2 travel = event.offsetFromStartInWorld;
  // A travel of (80, 10) counts as a click for being short, and (120, 150) for being mostly
  // vertical; (120, 30) is a swipe of the strip and opens nothing.
  const bool click = std::fabs(travel.x) < kProxySwipeTravel || std::fabs(travel.x) < std::fabs(travel.y);
  if (!click) return;
  openProxy(dynamic_cast<KQSprite*>(item));
}

void MakeUp::openProxy(KQSprite* proxy) {
  if (!proxy) return;
  closeCornerMenu();
  KQUtils::playEffect("click");
  removeSource();
  const int tag = proxy->getTag();
  // A second tap on the proxy of the open menu closes it. The source picture has been removed by
  // then in either case.
  if (tag == sideMenuTag_) {
    closeSideMenu();
    return;
  }
  const int page = pageOf(proxy);
  selectedTag_ = sideMenuTag_ = tag;
  sideLayer_->setVisible(true);
  if (const SideMenuDef* def = sideMenuOf(page, tag)) {
    setUpScrollSide(*def);
    // A colour list on this page also takes up its tool: proxy tag 0 goes with liner "01", the
    // other with shadow "03". The last held touch stands in, as a proxy tap brings none along.
    if (page == kLinerPage) toRenderThings(pageItem(kLinerPage, tag == 0 ? "01" : "03"), heldTouch_);
  } else if (page == kBlusherFirstPage || page == kBlusherSecondPage) {
    // Blusher proxies have no list. The tag is cleared again so that the next tap on the same
    // proxy is not taken for a closing one.
    sideMenuTag_ = NO_SIDE_MENU;
    sideLayer_->setVisible(false);
    // The blusher itself follows its proxy in the layout: proxy tag 2 selects item 3, and both
    // halve to 1 in makeUpSourceNumber.
    toRenderThings(pageItem(page, tag + 1), heldTouch_);
  } else {
    sideLayer_->setVisible(false);
    return;
  }
  if (changeTimes > 2) {
    Common::playRandomModelEffect();
    changeTimes = 0;
  }
}

void MakeUp::closeSideMenu() {
  hideSideMenu();
  selectedTag_ = NO_SELECTION;
}

void MakeUp::hideSideMenu() {
  // Hiding the side layer covers only the bar. The list is a child of the room itself and has to
  // be removed separately.
  sideLayer_->setVisible(false);
  removeSideMenu();
  sideMenuTag_ = NO_SIDE_MENU;
}

void MakeUp::removeSideMenu() {
  if (!sideMenu_) return;
  sideMenu_->removeFromParent(true);
  sideMenu_.reset();
}

void MakeUp::setUpScrollSide(const SideMenuDef& def) {
  removeSideMenu();
  const float s = TO_SCALE_WIDTH;
  const float k = sideScale_;
  const std::string key = def.key;
  // Heights scale with the side layer: at 0.9 a shadow cell is 90 high and an ordinary one 112.5.
  const float cellHeight = (key == "liner" ? 115 : key == "shadow" ? 100 : 125) * k;
  const float columnX = visibleOrigin().x + kSideColumnX * s;
  std::vector<std::string> files;
  for (int i = 1; i <= def.count; ++i) files.push_back(KQUtils::createFileName(def.folder, i));
  KQScrollItemList cells = KQScrollItem::itemsLayerWithFileVector(files, false, columnX + kSideColumnWidth * s / 2, 0,
                                                                  k, kSideColumnWidth * s, cellHeight);
  int index = 0;
  for (KQScrollItem* cell : cells) {
    // The cell keeps the number of its picture: the list may be shown reversed.
    cell->getContentKQBase()->setUserTag(static_cast<float>(index++));
    if (key == "hair" && !cell->getContentNode()->getChildren().empty()) {
      const engine::Node& thumb = *cell->getContentNode()->getChildren().front();
      // Hair thumbnails set their own height: a picture 200 high at scale 0.9 needs a cell of 210,
      // including the gap of 30.
      cell->height = thumb.getContentSize().height * thumb.getScaleY() + 30;
    }
  }
  const bool firstShow = s_sideFirstShow[def.slot];
  KQScrollItemList shown;
  // The first show lists the pictures in file order, later ones in reverse. With 18 hair styles
  // that is 0 to 17, then 17 to 0; the user tag set above still names the right picture.
  for (size_t i = 0; i < cells.size(); ++i) shown.pushBack(cells.at(firstShow ? i : cells.size() - 1 - i));

  float listBottom = kSideListBottom;
  // The list lies in the room and the bar in the scaled side layer, so the bar's inner bottom edge
  // is converted to world coordinates to make them line up.
  if (sideBar_) listBottom = sideBar_->convertToWorldSpace({0, kSideListBottom}).y;
  sideMenu_ = KQVScrollLayer::create();
  sideMenu_->touchPriority = kSidePriority;
  sideMenu_->swallowTouches = true;
  sideMenu_->initWithItems(&shown,
                           KQScrollLayerDef{.scrollRect = engine::Rect(columnX, listBottom, kSideColumnWidth * s,
                                                                       kSideListHeight * k),
                                            .clickAble = true,
                                            .itemTouchRect = true,
                                            .clip = true},
                           this, def.onClick);
  addChild(sideMenu_.get(), SIDE_MENU_Z_ORDER);
  if (firstShow) {
    // The slot is used up even when the list turns out too short to scroll.
    s_sideFirstShow[def.slot] = false;
    const float end = sideMenu_->getMaxPosition();
    if (end > 50) {
      // Read before the jump to the end, because it is where the scroll has to finish.
      const engine::Vec2 rest = sideMenu_->getPosition();
      sideMenu_->setFirstPageLoaded(true);
      sideMenu_->setPositionY(end);
      // Speed is constant up to a limit of one second: an end position of 1200 takes 0.6 seconds,
      // and one of 3000 takes 1 second.
      sideMenu_->runAction(engine::MoveTo::create(std::min(1.0f, end / kSideFirstShowSpeed), rest));
    }
  }
  purgeUnusedTextures("setUpScrollSide");
}

int MakeUp::thumbnailIndex(engine::Node* thumbnail) {
  KQBase* kq = kqOf(thumbnail);
  // The tag is the number setUpScrollSide gave the cell, counted from 0. The -1 for other nodes
  // makes chooseLook leave the look unchanged.
  return kq ? static_cast<int>(kq->getUserTag()) : -1;
}

namespace {

// Each row gives page, proxy tag, folder, picture count, key, slot and handler. The count must
// match the numbered files, since the names are built from 1 up to it, and the slot must stay
// below SIDE_SLOT_COUNT.
const MakeUp::SideMenuDef kSideMenus[] = {
    {0, 0, "makeUp/hair/hairThumb/", 18, "hair", 0, &MakeUp::toChangeHair},
    {0, 1, "makeUp/eye/lence/", 10, "eye", 1, &MakeUp::toChangeEye},
    {1, 0, "makeUp/liner/linerColor/", 7, "liner", 6, &MakeUp::toChangeLinerApplier},
    {1, 5, "makeUp/shadow/shadowColor/", 16, "shadow", 7, &MakeUp::toChangeShadowApplier},
    {7, 0, "makeUp/earring/earringThumb/", 22, "earring", 2, &MakeUp::toChangeEarring},
    {7, 1, "makeUp/necklace/necklaceThumb/", 21, "necklace", 3, &MakeUp::toChangeNecklace},
    // The tiaras share the necklaces' first-show slot.
    {8, 1, "makeUp/tiara/tiaraThumb/", 26, "tiara", 3, &MakeUp::toChangeTiara},
};

const MakeUp::SideMenuDef* sideMenuOf(int page, int tag) {
  for (const MakeUp::SideMenuDef& def : kSideMenus) {
    if (def.page == page && def.tag == tag) return &def;
  }
  // An ordinary result and not an error: openProxy relies on it to recognise proxies without a
  // list, such as the blushers.
  return nullptr;
}

}  // namespace
