// KQScrollLayer: the item strip of the rooms' tool and item menus. A
// touchable layer whose own drag moves the whole strip along one axis; it
// snaps to pages or glides and springs back at its ends, can show arrow
// buttons and a page-dot bar, loads item pictures page by page, marks a
// selected item, lets a scene drag an item out of it, and reports clicks,
// page changes and stops. KQHScrollLayer and KQVScrollLayer fix the axis.
// Owned by its parent; its arrow buttons may live in another parent and are
// removed with the strip. Engine thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/scene/GradientLayer.h"
#include "toolkit/KQHandlerTarget.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQSprite.h"
#include "toolkit/widgets/KQScrollItem.h"
#include "toolkit/widgets/KQTrackBar.h"

// How initWithItems lays out a strip; the defaults give a strip with no
// pressed feedback, no clipping and no item dragging. With designated
// initialisers a caller names only what differs:
//   KQScrollLayerDef{.scrollRect = window, .lazy = true, .clip = true}
struct KQScrollLayerDef {
  engine::Rect scrollRect{};                // the visible window, in the parent's space
  std::optional<engine::Rect> touchRect{};  // the area taking touches; none: the window
  bool lazy = false;                        // load pictures page by page (lazyLoadPages)
  // The items' pressed look; 255 with white switches it off.
  uint8_t pressedOpacity = 255;
  engine::Color3B pressedColor = engine::Color3B::white();
  bool clickAble = false;      // items click even outside itemSelectMode
  bool itemTouchRect = false;  // layer items take touches across the whole touch band
  bool clip = false;           // clip to the window
  float spacing = 0;           // gap after every item; negative counts as 0
  bool drag = false;           // items may be dragged out (onItemTouchAble and siblings)
};

class KQScrollLayer : public KQLayer {
 public:
  using ItemClickCall = engine::Handler<void(engine::Node*, const engine::Touch&)>;
  using PageChangeCall = engine::Handler<void(KQScrollLayer*, int, int)>;
  using DragBeganCall = engine::Handler<bool(engine::Node*, const engine::Touch&)>;
  using DragEventCall = engine::Handler<void(engine::Node*, const KQTouchEvent&)>;
  using ScrollStopCall = engine::Handler<void(KQScrollLayer*)>;

  static constexpr int LEFT_BUTTON_TAG = -10001;
  static constexpr int RIGHT_BUTTON_TAG = -10002;
  static constexpr int ITEM_DRAG_ACTION_TAG = 19123;
  static constexpr int BACKGROUND_Z = -1000;
  static constexpr int GRADIENT_Z = -999999;
  static constexpr int BUTTON_Z = 9999;
  // A release faster than this (ms) and longer than FLING_DISTANCE is a fling.
  static constexpr int64_t FLING_MAX_DURATION = 299;
  static constexpr float FLING_DISTANCE = 30;
  // A page-mode release beyond this turns the page.
  static constexpr float PAGE_TURN_DISTANCE = 100;
  static constexpr float OVERSHOOT = 50;
  // An item moved further than this along the axis stays a strip drag.
  static constexpr float ITEM_DRAG_CANCEL_DISTANCE = 10;

  // Public settings; scenes set pageMode and itemSelectMode before initWithItems.
  bool lazyLoadPages = false;
  bool pageMode = true;
  bool pageWrap = false;
  bool itemSelectMode = false;

  ~KQScrollLayer() override;

  // ---- Building --------------------------------------------------------------------
  // Lays out `items` (none: an empty strip) as `def` says, with no item-click handler.
  bool initWithItems(const KQScrollItemList* items, const KQScrollLayerDef& def);
  // The same with the item-click handler (a null target keeps the current one).
  template <class U>
  bool initWithItems(const KQScrollItemList* items, const KQScrollLayerDef& def, U* target,
                     void (U::*onClick)(engine::Node*, const engine::Touch&)) {
    onItemClick_ = handlerTarget_.bind(target, onClick);
    return layoutItems(items, def);
  }
  // The positional form; `touchRect` null: the scroll rectangle.
  template <class U>
  bool initWithItems(const KQScrollItemList* items, const engine::Rect& scrollRect, const engine::Rect* touchRect,
                     bool lazy, U* target, void (U::*onClick)(engine::Node*, const engine::Touch&),
                     uint8_t pressedOpacity, engine::Color3B pressedColor, bool clickAble, bool itemTouchRect,
                     bool clip, float spacing, bool drag) {
    return initWithItems(items,
                         KQScrollLayerDef{scrollRect, touchRect ? std::optional(*touchRect) : std::nullopt, lazy,
                                          pressedOpacity, pressedColor, clickAble, itemTouchRect, clip, spacing, drag},
                         target, onClick);
  }
  // Turns the current children (those carrying a KQBase) into the items.
  bool initWithSubNodes(bool clip);

  // ---- Pages ---------------------------------------------------------------------------
  // Scrolls to a page (clamped or wrapped); the page shown, -1 without pages.
  int showPage(int page, bool async, bool animated);
  int showCurrPage(bool animated) { return showPage(currentPage_, true, animated); }
  int showNextPage() { return showPage(currentPage_ + 1, true, true); }
  int showPrevPage() { return showPage(currentPage_ - 1, true, true); }
  void loadFirstPageOnce(bool async, bool animated);
  void showLast(bool async, bool animated);
  void showPageAndHideOther(int page);
  float getCurrentPage();
  float getPageFromPosition(engine::Vec2 position);
  int getCurrentPageFirstItem();
  int getPageCount() const { return pageCount_; }
  float getMinPosition();
  float getMaxPosition();
  // First and last item of a page and the page's scroll offset; false without items.
  virtual bool getPageItems(int page, int& first, int& last, float& offset) = 0;
  virtual float getItemScrollPosition(int n) = 0;
  virtual bool isHScrollbox() const = 0;
  // Shows the items of the page and its neighbours (pictures loaded), hides
  // and unloads the rest.
  void lazyLoadPage(int page, bool async);

  // ---- Items and selection ------------------------------------------------------------------
  const KQScrollItemList& getItems() const { return items_; }
  KQScrollItem* getItem(int i) const { return i < 0 ? nullptr : items_.at(static_cast<size_t>(i)); }
  int getItemCount() const { return static_cast<int>(items_.size()); }
  void setSelectedItem(int i);
  int getSelectedItem() const { return selectedItem_; }
  int getPreSelectedItem() const { return preSelectedItem_; }
  void setSpriteItemSelectedSuffix(const char* marker, const char* name);

  // ---- Handlers (one shared target; a null target keeps the current one) --------------------
  template <class U>
  void setOnClick(U* target, void (U::*fn)(engine::Node*, const engine::Touch&)) {
    onItemClick_ = handlerTarget_.bind(target, fn);
  }
  template <class U>
  void setOnPageChange(U* target, void (U::*fn)(KQScrollLayer*, int, int)) {
    onPageChange_ = handlerTarget_.bind(target, fn);
  }
  template <class U>
  void setOnScrollStoped(U* target, void (U::*fn)(KQScrollLayer*)) {
    onScrollStoped_ = handlerTarget_.bind(target, fn);
  }
  template <class U>
  void setOnDragBegan(U* target, bool (U::*fn)(engine::Node*, const engine::Touch&)) {
    onDragBegan_ = handlerTarget_.bind(target, fn);
  }
  template <class U>
  void setOnDragMoving(U* target, void (U::*fn)(engine::Node*, const KQTouchEvent&)) {
    onDragMoving_ = handlerTarget_.bind(target, fn);
  }
  template <class U>
  void setOnDragEnded(U* target, void (U::*fn)(engine::Node*, const KQTouchEvent&)) {
    onDragEnded_ = handlerTarget_.bind(target, fn);
  }
  virtual void doEventScrollStoped();

  // Item routines a scene may install on items (they act only with the drag flag).
  void onItemTouchAble(engine::Node* item, const engine::Touch& touch);
  void onItemMoving(engine::Node* item, const KQTouchEvent& event);
  void onItemTouchEnded(engine::Node* item, const KQTouchEvent& event);

  // ---- Arrow buttons and page dots ------------------------------------------------------------
  template <class U>
  void showScrollButton(const std::string& leftFile, const std::string& rightFile, float scale, const char* sound,
                        engine::Node* parent, float leftX, float leftY, float rightX, float rightY, U* target,
                        void (U::*onButton)(engine::Node*, const engine::Touch&)) {
    onButtonClick_ = handlerTarget_.bind(target, onButton);
    makeScrollButtons(leftFile, rightFile, scale, sound, parent, leftX, leftY, rightX, rightY);
  }
  void removeScrollButton();
  void setScrollButtonVisible(bool visible);
  KQSprite* getScrollButtonLeft() const { return leftButton_.get(); }
  KQSprite* getScrollButtonRight() const { return rightButton_.get(); }
  void setPageChangedTrackbar(KQTrackBar* trackBar);
  KQTrackBar* getPageChangedTrackbar() const { return trackBar_.get(); }

  // ---- Scrolling state ---------------------------------------------------------------------------
  void setIsPageScrollAni(bool on);
  bool getIsPageScrollAni() const { return pageScrollAni_; }
  void setFirstPageLoaded(bool loaded) { firstPageLoaded_ = loaded; }
  void pauseScroll();
  void resumeScroll();
  bool isScrollPaused() const { return scrollPaused_; }
  void setLimitScroll(bool on, float marginBefore, float marginAfter);
  void setScrollRect(const engine::Rect& rect);
  const engine::Rect& getScrollRect() const { return scrollRect_; }
  const engine::Rect& getTouchRect() const { return touchRect_; }
  void setTouchRect(const engine::Rect& rect);
  void refreshScrollContent();
  void setScrollContentLength(float length);
  engine::Size getScrollContentSize() const { return contentSize_; }
  // The release settling: page turn, fling, spring-back or stop.
  void updateScrollPosition(float offset, int64_t duration);
  engine::Vec2 getRestPosition() const { return restPosition_; }

  // ---- Backgrounds ------------------------------------------------------------------------------
  void setBackground(KQBase* background, float x, float y);
  void setBackgroundColor(engine::Color4B color);
  void setBackgroundGradientColor(engine::Color4B start, engine::Color4B end, engine::Vec2 direction);

  // ---- Look --------------------------------------------------------------------------------------
  virtual void runActionFadeIn(float duration, float delay, bool whenHidden);
  virtual void runActionFadeOut(float duration, float delay);
  using KQLayer::runActionFadeIn;
  using KQLayer::runActionFadeOut;
  void setVisible(bool visible) override;

  // ---- Touch behaviour ------------------------------------------------------------------------------
  void doEventTouchAble(const engine::Touch& touch) override;
  bool doEventWillMoveTo(const KQTouchEvent& event) override;
  void doEventMoving(const KQTouchEvent& event) override;
  void doEventMoveEnded(const KQTouchEvent& event) override;
  bool containsTouchLocation(const engine::Touch& touch) override;
  void onEnter() override;

 protected:
  KQScrollLayer();
  // getPageItems along the strip's axis (the concrete classes' common walk).
  bool pageItemsAlongAxis(int page, int& first, int& last, float& offset);
  // The sum of (extent + spacing) over items 0 .. n.
  float extentThrough(int n) const;

 private:
  bool layoutItems(const KQScrollItemList* items, const KQScrollLayerDef& def);
  void computePageCount();
  void resetItems();
  float axisOf(engine::Vec2 v) const { return isHScrollbox() ? v.x : v.y; }
  engine::Vec2 withAxis(engine::Vec2 v, float value) const {
    return isHScrollbox() ? engine::Vec2(value, v.y) : engine::Vec2(v.x, value);
  }
  float windowLength() const { return isHScrollbox() ? scrollRect_.size.width : scrollRect_.size.height; }
  float contentLength() const { return isHScrollbox() ? contentSize_.width : contentSize_.height; }
  float itemExtent(const KQScrollItem& item) const { return isHScrollbox() ? item.width : item.height; }
  void moveStrip(float target, bool animated);
  void onScrollStopedAction();
  void onResumeScroll(float dt);
  void onItemClick(engine::Node* item, const engine::Touch& touch);
  void onItemDragTimer(engine::Node* item);
  void onScrollButtonClick(engine::Node* button, const engine::Touch& touch);
  void makeScrollButtons(const std::string& leftFile, const std::string& rightFile, float scale, const char* sound,
                         engine::Node* parent, float leftX, float leftY, float rightX, float rightY);
  void updateScrollButtons(float position);
  void restoreAxisMovement();

  KQScrollItemList items_;
  engine::Size contentSize_;
  int pageCount_ = 0;
  int currentPage_ = 0;
  int previousPage_ = 0;
  engine::Rect scrollRect_;
  engine::Rect touchRect_;
  bool touchRectSet_ = false;
  int selectedItem_ = -1;
  int preSelectedItem_ = -2;
  float itemSpacing_ = 0;
  engine::Vec2 restPosition_;
  engine::Vec2 lastTouchPoint_;
  bool pageScrollAni_ = true;
  bool scrollPaused_ = false;
  bool limitScroll_ = false;
  bool itemDragging_ = false;
  bool dragEnabled_ = false;
  bool firstPageLoaded_ = false;
  // The rubber-band position of the current drag step, applied after the base move.
  bool bandedPending_ = false;
  // The current drag has been banded: the strip follows the finger step by step.
  bool bandedThisDrag_ = false;
  engine::Vec2 bandedPosition_;
  engine::Touch itemDragTouch_;
  engine::RefPtr<KQSprite> leftButton_;
  engine::RefPtr<KQSprite> rightButton_;
  std::string buttonSound_;
  engine::RefPtr<KQTrackBar> trackBar_;
  engine::RefPtr<engine::Node> background_;
  engine::RefPtr<engine::GradientLayer> gradient_;
  std::string selectedMarker_;
  std::string selectedName_;
  bool selectedSuffixSet_ = false;
  KQHandlerTarget handlerTarget_;
  ItemClickCall onItemClick_;
  ItemClickCall onButtonClick_;
  PageChangeCall onPageChange_;
  DragBeganCall onDragBegan_;
  DragEventCall onDragMoving_, onDragEnded_;
  ScrollStopCall onScrollStoped_;
};
