// KQScrollLayer: building the strip from items or from a layout's children,
// pages, page-wise loading, selection and the scroll window. Dragging and
// settling are in KQScrollLayerTouch.cpp, arrows, dots and backgrounds in
// KQScrollLayerDecor.cpp.
#include "toolkit/widgets/KQScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/math/WholeNumber.h"

namespace {
// More pages than any strip of the game could hold.
constexpr int kMaxPages = 100000;
}  // namespace

KQScrollLayer::KQScrollLayer() {
  // A drag moves the whole strip through the base layer's own movement, so this flag must stay on
  // for scrolling by finger; setIsPageScrollAni switches it together with paging.
  moveAble = true;
  clickAble = false;
  moveEffect = false;
  swallowTouches = true;
}

KQScrollLayer::~KQScrollLayer() { removeScrollButton(); }

// ---- Building ------------------------------------------------------------------------------------

void KQScrollLayer::resetItems() {
  items_.clear();
  // Removing the children takes the background and the gradient with them.
  removeAllChildren(true);
  // Both pointers must be dropped with the children. setBackgroundGradientColor only recolours a
  // gradient it still holds, so a stale one would stay off screen and no new one would be made.
  background_ = nullptr;
  gradient_ = nullptr;
}

bool KQScrollLayer::initWithItems(const KQScrollItemList* items, const KQScrollLayerDef& def) {
  // Clears the click handler of an earlier layout. The overloads taking a target bind theirs first
  // and call layoutItems directly, so they do not pass through here.
  onItemClick_ = ItemClickCall();
  return layoutItems(items, def);
}

// Common path of the initWithItems forms. It takes over the settings, empties the strip, then
// places the items one after another while summing the content length, from which the page count
// follows at the end.
bool KQScrollLayer::layoutItems(const KQScrollItemList* items, const KQScrollLayerDef& def) {
  scrollRect_ = def.scrollRect;
  lazyLoadPages = def.lazy;
  dragEnabled_ = def.drag;
  // -1 means nothing selected. The first setSelectedItem(3) moves that -1 into preSelectedItem_,
  // so -2 there says that no selection has been made since the layout.
  selectedItem_ = -1;
  preSelectedItem_ = -2;
  // Must come before the item loop, where touchRect_ gives the band for items with itemTouchRect.
  setTouchRect(def.touchRect.value_or(def.scrollRect));
  itemSpacing_ = def.spacing < 0 ? 0 : def.spacing;
  const bool noPressedFeedback = def.pressedOpacity == 255 && def.pressedColor == engine::Color3B::white();
  const bool itemsClickAble = itemSelectMode || def.clickAble;

  resetItems();
  contentSize_ = engine::Size();
  pageCount_ = currentPage_ = previousPage_ = 0;
  firstPageLoaded_ = false;
  // Without a list the strip is valid but empty: no pages, no clipping, and showPage answers -1.
  if (!items) return true;
  if (def.clip) setClipArea(scrollRect_, true);

  const bool horizontal = isHScrollbox();
  // A horizontal strip fills from the window's left edge rightwards, a vertical one from its top
  // edge downwards, since y grows upwards.
  float running = horizontal ? scrollRect_.origin.x : scrollRect_.maxY();
  if (horizontal) contentSize_.height = scrollRect_.size.height;
  else contentSize_.width = scrollRect_.size.width;

  int tag = 0;
  for (KQScrollItem* item : *items) {
    KQBase* kq = item->getContentKQBase();
    engine::Node* node = item->getContentNode();
    // A skipped entry uses up no tag, so a node's tag stays equal to its index in items_.
    if (!kq || !node) continue;
    items_.pushBack(item);
    node->setTag(tag);
    const engine::Vec2 anchor = node->getAnchorPoint();
    float placedOffset = 0;  // the x offset used in placing (horizontal)
    if (horizontal) {
      // With a gap the anchor moves to the left edge and the node sits at the running position.
      // Without one the anchor is kept and the node is shifted instead: width 100, anchor 0.5 and
      // running 200 give x 250, covering 200 to 300.
      if (itemSpacing_ > 0) {
        node->setAnchorPoint({0, anchor.y});
        node->setPositionX(running);
      } else {
        placedOffset = item->width * anchor.x;
        node->setPositionX(running + placedOffset);
      }
      running += item->width + itemSpacing_;
      // The gap after the last item counts too: three items of 100 with spacing 10 make 330.
      // extentThrough and refreshScrollContent sum the same way.
      contentSize_.width += item->width + itemSpacing_;
    } else {
      if (itemSpacing_ > 0) node->setAnchorPoint({anchor.x, 1});
      // The anchor is read again because the line above may have changed it. With anchor y 1 the
      // node's top sits at the running position; with 0.5 and height 100 it goes 50 lower.
      node->setPositionY(running - item->height * (1 - node->getAnchorPoint().y));
      running -= item->height + itemSpacing_;
      contentSize_.height += item->height + itemSpacing_;
    }
    kq->clickAble = itemsClickAble;
    // Items leave touches unswallowed so that a drag beginning on one can still reach the strip.
    // The priority is taken from the strip's value at this moment; a later change to the strip
    // does not reach the items.
    kq->swallowTouches = false;
    kq->touchPriority = touchPriority - 1;
    if (noPressedFeedback) {
      kq->noClickMoveEffect();
    } else {
      kq->selectedOpacity = def.pressedOpacity;
      kq->selectedColor = def.pressedColor;
    }
    // The suffix is applied while laying out, so setSpriteItemSelectedSuffix belongs before
    // initWithItems.
    if (selectedSuffixSet_) kq->setSelectedSpriteSuffix(selectedMarker_.c_str(), selectedName_.c_str(), false);
    if (def.itemTouchRect && KQBase::nodeKQInstanceType(node) == 2) {
      // The band is relative to the node's position, hence the subtraction. Horizontally, an item
      // of width 100 with anchor 0.5 has placedOffset 50, so its band starts at -50, the item's
      // left edge.
      const engine::Vec2 at = node->getPosition();
      const engine::Rect band =
          horizontal ? engine::Rect(-placedOffset, touchRect_.origin.y - at.y, item->width, touchRect_.size.height)
                     : engine::Rect(touchRect_.origin.x - at.x, -item->height * (1 - node->getAnchorPoint().y),
                                    touchRect_.size.width, item->height);
      kq->setCustomizeTouchRect(band, true);
    }
    if (itemsClickAble) kq->setOnClick(this, &KQScrollLayer::onItemClick);
    addChild2(kq);
    ++tag;
  }
  computePageCount();
  return true;
}

// The children stay where they are; each gets an item whose extent is worked out from the gaps to
// its neighbours. The strip's current bounding box becomes both window and touch area.
bool KQScrollLayer::initWithSubNodes(bool clip) {
  scrollRect_ = getBoundingBox();
  if (clip) setClipArea(scrollRect_, true);
  setTouchRect(scrollRect_);
  selectedItem_ = -1;
  preSelectedItem_ = -2;
  items_.clear();

  const bool horizontal = isHScrollbox();
  std::vector<engine::Node*> children;
  for (const auto& child : getChildren()) {
    if (KQBase::convertToKQBase(child.get())) children.push_back(child.get());
  }
  // Items must follow the scroll direction, left to right or top to bottom, whatever order the
  // children were added in. Children at the same position keep their order.
  std::stable_sort(children.begin(), children.end(), [horizontal](engine::Node* a, engine::Node* b) {
    return horizontal ? a->getPositionX() < b->getPositionX() : a->getPositionY() > b->getPositionY();
  });
  const engine::Size size = getContentSize();
  float farthest = 0;  // largest maxX, or smallest minY
  for (size_t i = 0; i < children.size(); ++i) {
    const engine::Rect c = children[i]->getBoundingBox();
    engine::Rect prev, next;
    if (i > 0) prev = children[i - 1]->getBoundingBox();
    if (i + 1 < children.size()) next = children[i + 1]->getBoundingBox();
    const bool first = i == 0, last = i + 1 == children.size();
    float width, height;
    if (horizontal) {
      // Each gap is split evenly between its neighbours, and the first item reaches back to 0.
      // Children at 0 to 100 and 120 to 220 become widths 110 and 110, which add up to the
      // content's end at 220.
      const float start = first ? 0 : prev.maxX() + (c.minX() - prev.maxX()) / 2;
      const float end = last ? c.maxX() : c.maxX() + (next.minX() - c.maxX()) / 2;
      // Child boxes are in the strip's own space, while window and scroll positions are in the
      // parent's, so lengths are scaled.
      width = (end - start) * getScaleX();
      height = size.height * getScaleY();
      farthest = i == 0 ? c.maxX() : std::max(farthest, c.maxX());
    } else {
      const float start = first ? size.height : prev.minY() + (prev.minY() - c.maxY()) / 2;
      const float end = last ? c.minY() : c.minY() + (c.minY() - next.maxY()) / 2;
      height = (start - end) * getScaleY();
      width = size.width * getScaleX();
      farthest = i == 0 ? c.minY() : std::min(farthest, c.minY());
    }
    children[i]->setTag(static_cast<int>(i));
    if (KQScrollItem* item = KQScrollItem::create(KQBase::convertToKQBase(children[i]), width, height)) {
      items_.pushBack(item);
    }
  }
  if (horizontal) {
    contentSize_ = {farthest * getScaleX(), scrollRect_.size.height};
    // The present position becomes the rest position, from which scroll limits and pages are
    // measured.
    restPosition_.x = getPositionX();
  } else {
    contentSize_ = {scrollRect_.size.width, scrollRect_.size.height - farthest * getScaleY()};
    restPosition_.y = getPositionY();
  }
  currentPage_ = previousPage_ = 0;
  firstPageLoaded_ = false;
  computePageCount();
  return true;
}

void KQScrollLayer::computePageCount() {
  const float window = windowLength();
  if (window <= 0) {
    // No window to page through: nothing moves.
    pageCount_ = 0;
    return;
  }
  const float pages = contentLength() / window;
  // Content placed absurdly far (a broken layout) gives no pages to flip
  // rather than a count no int holds.
  const std::optional<int> whole = engine::wholeInRange(std::floor(pages), 0, kMaxPages);
  // A length ratio outside 0 to kMaxPages ends here, before it can be used as an int.
  if (!whole) {
    engine::logWarning("KQScrollLayer", "content %g points long in a %g-point window: no pages", contentLength(), window);
    pageCount_ = 0;
    return;
  }
  // A remainder over 5% of the window earns a page of its own. In a 480-point window, content of
  // 1000 is 2.08 pages and counts as 3, while 980 is 2.04 and counts as 2.
  pageCount_ = *whole + (pages - static_cast<float>(*whole) > 0.05f ? 1 : 0);
}

// ---- Limits and pages ----------------------------------------------------------------------------

float KQScrollLayer::getMinPosition() {
  // Scrolling on moves a horizontal strip left: rest 0, content 1000 and window 480 give -520.
  // Content shorter than the window gives the rest position itself, leaving no travel.
  if (isHScrollbox()) return std::min(restPosition_.x, restPosition_.x - (contentSize_.width - scrollRect_.size.width));
  return restPosition_.y;
}

float KQScrollLayer::getMaxPosition() {
  if (isHScrollbox()) return restPosition_.x;
  // A vertical strip moves up to show later items, so its far end is the larger value: content 900
  // in a window of 600 gives rest + 300.
  return std::max(restPosition_.y, restPosition_.y + (contentSize_.height - scrollRect_.size.height));
}

float KQScrollLayer::getPageFromPosition(engine::Vec2 position) {
  const float window = windowLength();
  if (window <= 0) return 0;
  const float page = isHScrollbox() ? (restPosition_.x - position.x) / window : (position.y - restPosition_.y) / window;
  // The result is fractional: with rest 0 and window 480, x -720 is page 1.5. Only the upper end
  // is limited; a strip pulled back before its rest position gives a negative page.
  return page >= static_cast<float>(pageCount_) ? static_cast<float>(pageCount_ - 1) : page;
}

float KQScrollLayer::getCurrentPage() {
  return pageMode ? static_cast<float>(currentPage_) : getPageFromPosition(getPosition());
}

// A negative n gives 0, and an n past the end gives the sum over all items.
float KQScrollLayer::extentThrough(int n) const {
  float sum = 0;
  for (int i = 0; i <= n && i < static_cast<int>(items_.size()); ++i) sum += itemExtent(*items_.at(static_cast<size_t>(i))) + itemSpacing_;
  return sum;
}

// A page starts at the first item with more than half its extent beyond the page's start. With
// items of 120, no gaps and window 300, page 1 starts at 300: item 2 has exactly half beyond it
// and is passed over, so item 3 is first and the offset is 360. On false the outputs are not set.
bool KQScrollLayer::pageItemsAlongAxis(int page, int& first, int& last, float& offset) {
  const int count = static_cast<int>(items_.size());
  if (count == 0 || pageCount_ <= 0) return false;
  const float window = windowLength();
  const float start = window * static_cast<float>(page);
  // One point less than the full page, so an item ending at 599.5 still closes a page that ends at
  // 600.
  const float end = window * static_cast<float>(page + 1) - 1;
  // The sign suits showPage, which negates the offset of a horizontal strip: rest 20 and a leading
  // edge at 360 give offset 340 and target -340, which is 20 - 360.
  const float rest = isHScrollbox() ? -restPosition_.x : restPosition_.y;
  float withSpacing = 0, extents = 0;
  first = last = -1;
  for (int i = 0; i < count; ++i) {
    const float extent = itemExtent(*items_.at(static_cast<size_t>(i)));
    withSpacing += extent + itemSpacing_;
    extents += extent;
    if (first < 0 && extents - start > extent / 2) {
      first = i;
      offset = withSpacing - extent - itemSpacing_ + rest;
    }
    if (last < 0 && withSpacing >= end) last = i;
  }
  // A last page that is not full ends with the last item.
  if (last < 0) last = count - 1;
  if (first < 0) {
    // Past the end: the last item starts the page.
    first = count - 1;
    offset = withSpacing - itemExtent(*items_.back()) - itemSpacing_ + rest;
  }
  return true;
}

int KQScrollLayer::getCurrentPageFirstItem() {
  int first = -1, last = -1;
  float offset = 0;
  return getPageItems(currentPage_, first, last, offset) ? first : -1;
}

int KQScrollLayer::showPage(int page, bool async, bool animated) {
  if (pageCount_ <= 0 || items_.empty()) return -1;
  // With page animation off, the page wraps even when pageWrap is false: of three pages, 3 leads
  // to 0 and -1 to 2.
  if (pageScrollAni_ && !pageWrap) {
    page = std::clamp(page, 0, pageCount_ - 1);
  } else {
    if (page < 0) page = pageCount_ - 1;
    else if (page >= pageCount_) page = 0;
  }
  currentPage_ = page;
  int first = 0, last = 0;
  float offset = 0;
  getPageItems(page, first, last, offset);
  if (lazyLoadPages) lazyLoadPage(page, async);
  const float target = isHScrollbox() ? -offset : offset;
  moveStrip(target, animated && pageScrollAni_);
  // The buttons are judged by the target, because an animated strip has not arrived there yet.
  if (isVisible()) updateScrollButtons(target);
  // Showing the same page again moves the strip but reports nothing. The dots are updated before
  // the handler runs, and previousPage_ only after it.
  if (currentPage_ != previousPage_) {
    if (trackBar_) trackBar_->setSelectIndex(currentPage_);
    onPageChange_(this, currentPage_, previousPage_);
  }
  firstPageLoaded_ = true;
  previousPage_ = currentPage_;
  return page;
}

void KQScrollLayer::loadFirstPageOnce(bool async, bool animated) {
  // Without pages showPage returns before setting the flag, so a later call tries again.
  if (!firstPageLoaded_) showPage(currentPage_, async, animated);
}

void KQScrollLayer::showLast(bool async, bool animated) {
  if (pageMode) {
    showPage(pageCount_ - 1, async, animated);
    return;
  }
  // In free scrolling the end is the smallest position horizontally and the largest vertically.
  // The strip jumps there; `async` and `animated` play no part.
  setPosition(withAxis(getPosition(), isHScrollbox() ? getMinPosition() : getMaxPosition()));
  updateScrollPosition(0, 0);
}

void KQScrollLayer::showPageAndHideOther(int page) {
  const int shown = showPage(page, lazyLoadPages, false);
  int first = 0, last = 0;
  float offset = 0;
  // The page returned is used, since showPage may have clamped or wrapped the request. With lazy
  // loading the neighbours have just been shown with their pictures; the loop below hides them
  // again.
  if (shown < 0 || !getPageItems(shown, first, last, offset)) return;
  for (int i = 0; i < getItemCount(); ++i) {
    if (i < first || i > last) items_.at(static_cast<size_t>(i))->getContentNode()->setVisible(false);
  }
}

void KQScrollLayer::lazyLoadPage(int page, bool async) {
  int first = 0, last = 0, ignoredLast = 0, ignoredFirst = 0;
  float offset = 0;
  // The range runs from the previous page's first item to the next page's last. With three items a
  // page, page 1 keeps items 0 to 8. At either end of the strip the page stands in for its missing
  // neighbour.
  if (!getPageItems(page > 0 ? page - 1 : page, first, ignoredLast, offset)) return;
  getPageItems(page < pageCount_ - 1 ? page + 1 : page, ignoredFirst, last, offset);
  for (int i = 0; i < getItemCount(); ++i) {
    KQBase* item = items_.at(static_cast<size_t>(i))->getContentKQBase();
    if (i < first || i > last) {
      item->unloadSpriteTexture();
      item->nodeInstance()->setVisible(false);
    } else {
      item->nodeInstance()->setVisible(true);
      item->loadSpriteTexture(async);
    }
  }
}

// ---- Selection --------------------------------------------------------------------------------------

void KQScrollLayer::setSelectedItem(int i) {
  preSelectedItem_ = selectedItem_;
  // The old item is unmarked before the new one is marked, so selecting the same index twice
  // leaves it marked. A negative index just clears the selection.
  if (KQScrollItem* old = getItem(selectedItem_)) old->getContentKQBase()->setIsSelected(false);
  selectedItem_ = i;
  if (KQScrollItem* item = getItem(i)) item->getContentKQBase()->setIsSelected(true);
}

void KQScrollLayer::setSpriteItemSelectedSuffix(const char* marker, const char* name) {
  selectedMarker_ = marker ? marker : "";
  selectedName_ = name ? name : "";
  // A null marker switches the suffix off for later layouts.
  selectedSuffixSet_ = marker != nullptr;
}

// ---- Window and state -------------------------------------------------------------------------------

void KQScrollLayer::setTouchRect(const engine::Rect& rect) {
  touchRect_ = rect;
  touchRectSet_ = true;
  setCustomizeTouchRect(rect, true);
}

void KQScrollLayer::setScrollRect(const engine::Rect& rect) {
  scrollRect_ = rect;
  setClipArea(rect, true);
  updateScrollPosition(0, 0);
}

void KQScrollLayer::refreshScrollContent() {
  float length = 0;
  // Sums the items' present extents, for use after their sizes have changed. The nodes are not
  // moved; only the scroll length is renewed before the strip settles.
  for (KQScrollItem* item : items_) length += itemExtent(*item) + itemSpacing_;
  setScrollContentLength(length);
  updateScrollPosition(0, 0);
}

void KQScrollLayer::setScrollContentLength(float length) {
  if (isHScrollbox()) contentSize_.width = length;
  else contentSize_.height = length;
}

void KQScrollLayer::setIsPageScrollAni(bool on) {
  pageScrollAni_ = on;
  // Switching page animation off also stops dragging, makes showPage jump and wrap, and keeps both
  // arrows showing.
  moveAble = on;
}

void KQScrollLayer::pauseScroll() {
  moveX = moveY = false;
  scrollPaused_ = true;
}

void KQScrollLayer::resumeScroll() {
  // The strip stays paused for another 0.1 seconds; onResumeScroll then frees its axis.
  scheduleOnce(engine::Handler<void(float)>(this, &KQScrollLayer::onResumeScroll), 0.1f);
}

void KQScrollLayer::onResumeScroll(float) {
  restoreAxisMovement();
  scrollPaused_ = false;
}

void KQScrollLayer::restoreAxisMovement() {
  moveX = isHScrollbox();
  moveY = !isHScrollbox();
}

void KQScrollLayer::setLimitScroll(bool on, float marginBefore, float marginAfter) {
  limitScroll_ = on;
  if (!on) {
    setCustomizeMoveAbleRect(engine::Rect());
    return;
  }
  // The limits are read once, so call this again after the content or window changes.
  // Horizontally, limits -520 to 0 with 40 before and 60 after give a range from -580 to 40. The
  // cross axis gets a wide fixed range.
  const float lo = getMinPosition(), hi = getMaxPosition();
  const float span = hi - lo + marginAfter + marginBefore;
  setCustomizeMoveAbleRect(isHScrollbox() ? engine::Rect(lo - marginAfter, -10000, span, 20000)
                                          : engine::Rect(-10000, lo - marginAfter, 20000, span));
}

void KQScrollLayer::onEnter() {
  KQLayer::onEnter();
  // The flag behind this call keeps a strip that enters the scene again on its position instead of
  // returning it to the page start.
  loadFirstPageOnce(true, false);
}
