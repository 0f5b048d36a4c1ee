// Spa: the nine-page tool strip and the gesture every tool shares — press,
// pick-up (after 0.2 s, or at once on a quick upward drag), use while held,
// release and return to the strip — with the proxies that hand a touch to
// their tool.
#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/salon/Spa.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQSpriteAni.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerPList.h"
#include "toolkit/paint/KQCanvas.h"
#include "toolkit/widgets/KQHScrollLayer.h"
#include "toolkit/widgets/KQTrackBar.h"

namespace {

constexpr int kItemTouchPriority = -10;
// Lets onScrollItemWillMoveTo cancel just the waiting pick-up and leave the tool's other actions
// running.
constexpr int kPickUpActionTag = 8101;
constexpr float kPickUpDelay = 0.2f;
constexpr float kStripHeight = 158;
// A drag picks a tool up at once above this height after this much upward travel.
constexpr float kQuickPickUpMinY = 160;
// Both limits must be passed: a drag from y 130 to 175 picks up (45 of travel, above 160), but one
// from 100 to 150 does not, because it ends too low.
constexpr float kQuickPickUpTravel = 40;
// Lifts the held tool over its neighbours on the page until restoreSavedZOrder undoes it on
// release.
constexpr int kHeldZOrder = 100;
constexpr float kReturnSeconds = 0.3f;

bool isProxyKey(const std::string& key) { return KQUtils::startWith(key, "to_"); }
// Decorations get no touch handlers; a "_shadow" node is found again from its tool's key by
// showScrollItemShadow.
bool isDecorationKey(const std::string& key) {
  return KQUtils::endWith(key, "_shadow") || KQUtils::startWith(key, "_");
}

}  // namespace

// Out-of-range pages give null, including the -1 from pageOf, so the two calls can be chained
// without a check between them.
KQLayerPList* Spa::getPage(int page) const {
  return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(page)].get() : nullptr;
}

KQSprite* Spa::getPageItem(int page, const std::string& key) const {
  KQLayerPList* layout = getPage(page);
  return layout ? layout->getSubSpriteByKey(key) : nullptr;
}

// Compares the direct parent only, so a null item, an item without a parent or one nested deeper
// in a page gives -1.
int Spa::pageOf(engine::Node* item) const {
  engine::Node* parent = item ? item->getParent() : nullptr;
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i].get() == parent) return static_cast<int>(i);
  }
  return -1;
}

// Gives an empty string for a node that is not directly on a page, so no tool branch matches it.
std::string Spa::keyOf(engine::Node* item) const {
  KQLayerPList* page = getPage(pageOf(item));
  return page ? page->getSubKeyByNode(item) : std::string();
}

// ---- Building the strip ------------------------------------------------------------------------

void Spa::initScrollMenu() {
  engine::Director& director = engine::Director::shared();
  const engine::Size w = director.getWinSize();
  const engine::Vec2 origin = director.getVisibleOrigin();
  const engine::Size visible = director.getVisibleSize();
  menuContainer_ = engine::Node::create();
  addChild(menuContainer_.get(), 10);
  if (KQSprite* strip = KQSprite::create("spa/scrollBg.png")) {
    strip->setScale(TO_SCALE_WIDTH);
    strip->setAnchorPoint({0.5f, 0});
    strip->setPosition(w.width / 2, 0);
    menuContainer_->addChild(strip);
  }
  KQScrollItemList items;
  for (int page = 0; page < PAGE_COUNT; ++page) {
    // Pages count from 0 in the code but from 1 in the file names, so page 0 loads the layout
    // numbered 1.
    KQLayerPList* layout = KQLayerPList::create(KQUtils::createFileName("spa/pageLayer", page + 1, 3, ".plist"), false);
    if (!layout) {
      // An empty page keeps the numbering of the others.
      layout = KQLayerPList::create("", false);
      if (!layout) return;
    }
    layout->setScale(TO_SCALE_WIDTH);
    // Placed by its bottom-left corner: page coordinates are screen design points.
    layout->setAnchorPoint({0, 0});
    // Exactly one entry is added per turn of the loop, which keeps the index in pages_ equal to
    // the page number that pageOf reports.
    pages_.emplace_back(layout);
    attachScrollItemEvent(page, layout);
    if (KQScrollItem* item = KQScrollItem::create(layout, visible.width, kStripHeight * TO_SCALE_WIDTH)) {
      items.pushBack(item);
    }
  }
  scroll_ = KQHScrollLayer::create();
  if (!scroll_) return;
  const engine::Rect scrollRect(origin.x, origin.y, visible.width, kStripHeight * TO_SCALE_WIDTH);
  // Lazy pages: only the page shown and its neighbours are drawn.
  scroll_->initWithItems(&items, KQScrollLayerDef{.scrollRect = scrollRect, .lazy = true});
  scroll_->setOnPageChange(this, &Spa::onScrollPageChanged);
  menuContainer_->addChild(scroll_.get());
  if (KQTrackBar* dots = KQTrackBar::create()) {
    dots->setSpriteFile("dotGray.png", "dotWhite.png", 0.6f, 10);
    dots->setPosition(w.width / 2, origin.y + 10 * TO_SCALE_WIDTH);
    menuContainer_->addChild(dots);
    scroll_->setPageChangedTrackbar(dots);
    dots->setVisible(false);
  }
  // Only the starting position is set here; onEnterTransitionDidFinish runs the slide to x = 0 and
  // clears s_isFirstRun, so later visits skip both.
  if (s_isFirstRun) {
    // The strip shows its far end first and glides home once the room is shown.
    scroll_->setPositionX(scroll_->getMinPosition());
    scroll_->setFirstPageLoaded(true);
  }
}

// Sorts the page's sprites by key, and the order of the tests matters: a key such as
// "flower1_shadow" has to be caught as a decoration before the "flower" test would make it a
// button. Whatever matches no special form becomes an ordinary tool with the shared gesture.
void Spa::attachScrollItemEvent(int page, KQLayerPList* layout) {
  for (int i = 0; i < layout->getSubNodeCount(); ++i) {
    const std::string& key = layout->getSubKeyByIndex(i);
    KQSprite* item = layout->getSubSpriteByIndex(i);
    if (!item) continue;
    // The saved position, scale, z-order and rotation are the tool's home, which returnToolHome
    // and hopTool aim for, so they must be taken before anything moves or resizes the sprite.
    item->saveCurrentPosition();
    item->saveCurrentScale();
    item->saveCurrentZOrder();
    item->saveCurrentRotate();
    item->touchPriority = kItemTouchPriority;
    if (isProxyKey(key)) {
      item->selectedColor = engine::Color3B::white();
      item->touchAble = true;
      item->moveAble = true;
      item->setOnTouchAble(this, &Spa::onScrollItemToTouchAble);
      item->setOnTouchEnded(this, &Spa::onScrollItemToTouchEnded);
      item->setOnWillMoveTo(this, &Spa::onScrollItemToWillMoveTo);
    } else if (isDecorationKey(key)) {
      continue;
    } else if (KQUtils::startWith(key, "hair_")) {
      item->moveAble = true;
      item->touchAble = true;
      item->noClickMoveEffect();
      item->setOnTouchAble(this, &Spa::onHairApplierTouchAble);
      item->setOnTouchEnded(this, &Spa::onHairApplierTouchEnded);
      item->setOnWillMoveTo(this, &Spa::onHairApplierWillMoveTo);
    } else if (KQUtils::startWith(key, "flower")) {
      // Takes touches (a press chooses) but never moves.
      item->clickAble = true;
      item->touchAble = true;
      item->moveAble = false;
      item->noClickMoveEffect();
      item->setOnTouchAble(this, &Spa::onFlowerChange);
    } else if (key == "next") {
      item->runAction(engine::RepeatForever::create(
          engine::Sequence::create({engine::FadeOut::create(1), engine::FadeIn::create(1)})));
      item->setOnClick(this, &Spa::onButtonNext);
    } else {
      item->setOnTouchAble(this, &Spa::onScrollItemTouchAble);
      item->setOnTouchEnded(this, &Spa::onScrollItemTouchEnded);
      item->setOnWillMoveTo(this, &Spa::onScrollItemWillMoveTo);
      item->setOnMoving(this, &Spa::onScrollItemMoving);
      item->noClickMoveEffect();
      item->setRelativeMove(true);
      const bool tallTouch = page == 7 || (page == 5 && (key == "002" || key == "003")) ||
                             (page == 8 && (key == "002" || key == "004"));
      // These tools are easier to catch with 20 units of extra touch area below and above: a
      // sprite 60 high answers from -20 to 80.
      if (tallTouch) {
        const engine::Size size = item->getContentSize();
        item->setCustomizeTouchRect(engine::Rect(0, -20, size.width, size.height + 40), true);
      }
    }
  }
}

// Does nothing for a tool without a shadow node. Pick-up hides the shadow at once; release shows
// it after the 0.3 s the tool needs to glide home, so it does not appear under an empty place.
void Spa::showScrollItemShadow(engine::Node* item, bool show, float delay) {
  KQLayerPList* page = getPage(pageOf(item));
  engine::Node* shadow = page ? page->getSubNodeByKey(keyOf(item) + "_shadow") : nullptr;
  if (!shadow) return;
  // Cancels a delayed show from the last release; otherwise picking the tool up again within 0.3 s
  // would bring the shadow back while the tool is in the air.
  shadow->stopAllActions();
  if (delay <= 0) {
    shadow->setVisible(show);
    return;
  }
  // Show and Hide are separate classes, so the casts give both branches of the conditional one
  // pointer type.
  engine::FiniteTimeAction* change = show ? static_cast<engine::FiniteTimeAction*>(engine::Show::create())
                                          : static_cast<engine::FiniteTimeAction*>(engine::Hide::create());
  shadow->runAction(engine::Sequence::create({engine::DelayTime::create(delay), change}));
}

// ---- The generic gesture ---------------------------------------------------------------------------

void Spa::onScrollItemTouchAble(engine::Node* node, const engine::Touch& touch) {
  auto* item = dynamic_cast<KQSprite*>(node);
  if (!item) return;
  dutyClickCount();
  closeCornerMenu();
  if (hairTouchLayer_) hairTouchLayer_->setVisible(false);
  // The user tag carries the gesture's state: TAG_PRESSED here, TAG_PICKED_UP from
  // onScrollItemDragActionTimer. It is not cleared on release, so each press has to set it again.
  item->setUserTag(TAG_PRESSED);
  // The delayed callback receives only the node, so the touch is kept here for startToolUse and
  // refreshed by moves made while waiting.
  heldTouch_ = touch;
  // An action on the tool, so that its release (which stops the tool's
  // actions) also cancels a pick-up that has not happened yet.
  engine::Action* pickUp = engine::Sequence::create(
      {engine::DelayTime::create(kPickUpDelay), engine::CallFunc::create(this, &Spa::onScrollItemDragActionTimer)});
  pickUp->setTag(kPickUpActionTag);
  item->runAction(pickUp);
  const int page = pageOf(item);
  if ((page == 0 || page == 1) && raisedShampoo_) putShampooBack(raisedShampoo_.get());
}

// Returns true, letting the tool follow the finger, only once it is picked up and is not a
// cucumber on page 6, which moveCuke handles instead.
bool Spa::onScrollItemWillMoveTo(engine::Node* node, const KQTouchEvent& event) {
  auto* item = dynamic_cast<KQSprite*>(node);
  if (!item) return false;
  const std::string key = keyOf(item);
  const bool cuke = KQUtils::startWith(key, "cuke");
  if (item->getUserTag() == TAG_PRESSED) {
    if (event.touch) heldTouch_ = *event.touch;
    // Real movement before pick-up cancels the timer, so a sideways swipe across the strip does
    // not lift a tool. Cucumbers are exempt and keep their timer however the finger moves.
    if (!item->isMaybeClick() && !cuke) {
      item->stopActionByTag(kPickUpActionTag);
      // The tag is still TAG_PRESSED after the timer is cancelled, so this test is repeated on
      // later moves and a swipe that turns upward can still pick the tool up.
      if (event.touch && event.touch->getLocation().y > kQuickPickUpMinY &&
          event.offsetFromStartInWorld.y > kQuickPickUpTravel) {
        onScrollItemDragActionTimer(item);
      }
    }
    return false;
  }
  if (item->getUserTag() != TAG_PICKED_UP) return false;
  if (cuke && pageOf(item) == 6) {
    moveCuke(item, event);
    return false;
  }
  return true;
}

// Reached from the 0.2 s timer or straight from a quick upward drag. The quick path has already
// stopped the timer, so one press does not start the tool twice.
void Spa::onScrollItemDragActionTimer(engine::Node* node) {
  auto* item = dynamic_cast<KQSprite*>(node);
  if (!item) return;
  item->setUserTag(TAG_PICKED_UP);
  startToolUse(item, pageOf(item), keyOf(item), heldTouch_);
  showScrollItemShadow(item, false, 0);
  if (engine::Node* page = item->getParent()) page->reorderChild(item, kHeldZOrder);
  if (scroll_) {
    // Keeps the strip from scrolling under the held tool; onScrollItemTouchEnded resumes it, on
    // the picked-up path only, so the two calls stay paired.
    scroll_->pauseScroll();
    scroll_->showPage(currentPage_, true, true);
  }
}

void Spa::onScrollItemMoving(engine::Node* node, const KQTouchEvent& event) {
  auto* item = dynamic_cast<KQSprite*>(node);
  if (!item) return;
  setClosedEyes(true);
  // While the face canvas takes drawing, the move becomes part of a stroke and the tool's own
  // continueToolUse step is skipped.
  if (isFaceSurfaceVisible() && faceCanvas_ && faceCanvas_->isTouchDrawEnabled()) {
    if (event.touch) faceCanvas_->doTouchMoved(*event.touch);
    renderFace();
    return;
  }
  continueToolUse(item, pageOf(item), keyOf(item), event);
}

void Spa::onScrollItemTouchEnded(engine::Node* node, const KQTouchEvent& event) {
  auto* item = dynamic_cast<KQSprite*>(node);
  if (!item) return;
  KQUtils::stopAllEffect();
  setClosedEyes(false);
  // Must come before the tag is checked and before any hop or return starts: it drops a pick-up
  // still waiting, and called later it would also kill the new animation.
  item->stopAllActions();
  if (dryerParticles_) dryerParticles_->stopSystem();
  // The tool was never picked up, so no use is counted and endToolUse is not called: a tap makes
  // it hop, a cancelled drag puts it straight back.
  if (item->getUserTag() != TAG_PICKED_UP) {
    if (item->isMaybeClick()) hopTool(item);
    else item->setPosition(item->getSavedPosition());
    return;
  }
  const int page = pageOf(item);
  const std::string key = keyOf(item);
  if (scroll_) scroll_->resumeScroll();
  countToolUseForVoice();
  endToolUse(item, page, key);
  if (isFaceSurfaceVisible() && faceCanvas_) endStroke(faceCanvas_.get(), event);
  showScrollItemShadow(item, true, kReturnSeconds);
  // A cucumber that stays on an eye leaves its menu item shrunk.
  if (KQUtils::startWith(key, "cuke") && page == 6) {
    item->restoreSavedZOrder();
    item->setPosition(item->getSavedPosition());
    return;
  }
  returnToolHome(item);
}

// The z-order drops back immediately, while scale, position and rotation run together for 0.3 s
// towards the values saved when the strip was built.
void Spa::returnToolHome(KQSprite* item) {
  item->restoreSavedZOrder();
  item->runAction(engine::Spawn::create({engine::ScaleTo::create(kReturnSeconds, item->getSavedScaleX(),
                                                                 item->getSavedScaleY()),
                                         engine::MoveTo::create(kReturnSeconds, item->getSavedPosition()),
                                         engine::RotateTo::create(kReturnSeconds, item->getSavedRotate())}));
}

// Rises 20 and comes back, 0.6 s in all. Both moves aim at absolute points based on the saved
// position, so repeated taps cannot make the tool drift.
void Spa::hopTool(KQSprite* item) {
  const engine::Vec2 home = item->getSavedPosition();
  item->runAction(engine::Sequence::create({engine::MoveTo::create(kReturnSeconds, home + engine::Vec2(0, 20)),
                                            engine::MoveTo::create(kReturnSeconds, home)}));
}

// Sets both the full figure and the close-up, so the eyes agree whichever of them is on screen.
void Spa::setClosedEyes(bool shown) {
  for (KQLayerPList* layer : {modelLayer_.get(), closeUpLayer_.get()}) {
    if (engine::Node* eyes = layer ? layer->getSubNodeByKey("closedEye") : nullptr) eyes->setVisible(shown);
  }
}

// ---- Which tool does what ------------------------------------------------------------------------------

void Spa::startToolUse(KQSprite* item, int page, const std::string& key, const engine::Touch& touch) {
  // The shower is matched by key on any page, before the page tests, so it also takes precedence
  // over the face tools of pages 3 and up. The continue and end steps use the same order.
  if (key == "shower") {
    startShower(item, page);
  } else if (page == 2 && key == "dryer") {
    item->runAction(engine::MoveBy::create(0.2f, {0, 30}));
  } else if (page >= 3) {
    startFaceTool(item, page, key, touch);
  }
}

void Spa::continueToolUse(KQSprite* item, int page, const std::string& key, const KQTouchEvent& event) {
  if (key == "shower") {
    moveShower(item, page);
  } else if (page == 2 && key == "towel") {
    useTowel(item);
  } else if (page == 2 && key == "dryer") {
    useDryer(item);
  } else if (page >= 3) {
    moveFaceTool(item, page, key, event);
  }
}

void Spa::endToolUse(KQSprite* item, int page, const std::string& key) {
  if (key == "shower") {
    endShower(item, page);
  } else if (page == 2 && key == "towel") {
    if (!closeUpLayer_) return;
    KQSprite* towel = closeUpLayer_->getSubSpriteByKey("towel");
    // Unless the towel has ended up on her head, the strip tool gets its resting picture back.
    if (!towel || towel->getUserTag() != TAG_TOWEL_ON) {
      item->loadSpriteTexture("spa/03_towel.png", false);
      KQUtils::stopAllEffect();
    }
  } else if (page == 2 && key == "dryer") {
    dryerBlowing_ = false;
  } else if (page >= 3) {
    endFaceTool(item, page, key);
  }
}

// ---- Proxies ---------------------------------------------------------------------------------------------

KQSprite* Spa::getSpriteToFromSprite(engine::Node* proxy) const {
  KQLayerPList* page = getPage(pageOf(proxy));
  if (!page) return nullptr;
  // The target is the sprite on the same page whose key is the proxy's without its three-character
  // prefix: "to_shower" leads to "shower".
  const std::string key = page->getSubKeyByNode(proxy);
  return isProxyKey(key) ? page->getSubSpriteByKey(key.substr(3)) : nullptr;
}

void Spa::onScrollItemToTouchAble(engine::Node* node, const engine::Touch& touch) {
  dutyClickCount();
  KQSprite* target = getSpriteToFromSprite(node);
  if (!target) return;
  // The finger is on the proxy and not on the tool, so the tool's touch area is widened to 768 by
  // 1024 for this gesture. Its own handlers then run the usual press and pick-up;
  // onScrollItemToTouchEnded removes the wide area.
  target->setCustomizeTouchRect(engine::Rect(0, 0, 768, 1024), false);
  target->touchBegan(touch);
}

bool Spa::onScrollItemToWillMoveTo(engine::Node* node, const KQTouchEvent& event) {
  KQSprite* target = getSpriteToFromSprite(node);
  if (target && target->isTouching() && event.touch) target->touchMoved(*event.touch);
  // The proxy itself stays where it is; only its target reacts to the move.
  return false;
}

void Spa::onScrollItemToTouchEnded(engine::Node* node, const KQTouchEvent& event) {
  KQSprite* target = getSpriteToFromSprite(node);
  if (!target) return;
  ++voiceCounter_;
  if (target->isTouching() && event.touch) target->touchEnded(*event.touch);
  // Done even when the target was not being touched, since a wide area left behind would let the
  // tool catch touches meant for others.
  target->cancelCustomizeTouchRect();
}
