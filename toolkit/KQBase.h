// KQBase: the touch behaviour every interactive node carries. It turns the
// engine's targeted touch callbacks into the game's events (touch-able,
// click, double click, before moving, will move to, moving, move ended,
// touch ended, touch cancelled, selected), drags the node within optional
// limits, gives pressed-state feedback and keeps toggle and single selection.
// A mixin: concrete nodes derive from an engine node and from KQBase and
// supply the node operations at the end of the class. Engine thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"
#include "toolkit/KQHandlerTarget.h"
#include "toolkit/KQTouchEvent.h"

namespace engine {
class Sprite;
}  // namespace engine

class KQBase : public engine::TouchDelegate {
 public:
  using TouchCall = engine::Handler<void(engine::Node*, const engine::Touch&)>;
  using BeforeMovingCall = engine::Handler<bool(engine::Node*, const engine::Touch&)>;
  using WillMoveToCall = engine::Handler<bool(engine::Node*, const KQTouchEvent&)>;
  using EventCall = engine::Handler<void(engine::Node*, const KQTouchEvent&)>;
  using SelectedCall = engine::Handler<void(engine::Node*)>;

  // A touch that stays within this many points of its start is a click.
  static constexpr float CLICK_ZONE = 15.0f;
  // A step longer than this changes the drag direction on its axis.
  static constexpr float DIRECTION_STEP = 20.0f;
  static constexpr const char* SELECTED_FRAME_FILE = "base/frameleft.png";

  // The touch some node is tracking (-1 none) and the last single-selected node.
  static int globalMovingTouchId;
  static KQBase* toggleSelectedObj;

  KQBase() = default;
  ~KQBase() override;
  KQBase(const KQBase&) = delete;
  KQBase& operator=(const KQBase&) = delete;

  // ---- Events (call the installed handler; subclasses may override) ----------
  virtual void doEventTouchAble(const engine::Touch& touch);
  virtual void doEventClick(const engine::Touch& touch);
  virtual void doEventDblClick(const engine::Touch& touch);
  virtual bool doEventBeforeMoving(const engine::Touch& touch);
  virtual bool doEventWillMoveTo(const KQTouchEvent& event);
  virtual void doEventMoving(const KQTouchEvent& event);
  virtual void doEventMoveEnded(const KQTouchEvent& event);
  virtual void doEventSelected();
  virtual void doEventTouchEnded(const KQTouchEvent& event);
  virtual void doEventTouchCancelled(const KQTouchEvent& event);
  virtual void doOnEnter() {}
  virtual void doOnExit();

  // ---- Handlers: one shared target; a null target keeps the current one ------
  template <class U>
  void setOnClick(U* target, void (U::*fn)(engine::Node*, const engine::Touch&)) {
    onClick_ = target_.bind(target, fn);
    if (target) clickAble = true;
  }
  template <class U>
  void setOnDblClick(U* target, void (U::*fn)(engine::Node*, const engine::Touch&)) {
    onDblClick_ = target_.bind(target, fn);
    if (target) clickAble = true;
  }
  template <class U>
  void setOnMoving(U* target, void (U::*fn)(engine::Node*, const KQTouchEvent&)) {
    onMoving_ = target_.bind(target, fn);
    if (target) moveAble = true;
  }
  template <class U>
  void setOnMoveEnded(U* target, void (U::*fn)(engine::Node*, const KQTouchEvent&)) {
    onMoveEnded_ = target_.bind(target, fn);
    if (target) moveAble = true;
  }
  template <class U>
  void setOnTouchAble(U* target, void (U::*fn)(engine::Node*, const engine::Touch&)) {
    onTouchAble_ = target_.bind(target, fn);
  }
  template <class U>
  void setOnSelected(U* target, void (U::*fn)(engine::Node*)) {
    onSelected_ = target_.bind(target, fn);
  }
  template <class U>
  void setOnTouchEnded(U* target, void (U::*fn)(engine::Node*, const KQTouchEvent&)) {
    onTouchEnded_ = target_.bind(target, fn);
  }
  template <class U>
  void setOnBeforeMoving(U* target, bool (U::*fn)(engine::Node*, const engine::Touch&)) {
    onBeforeMoving_ = target_.bind(target, fn);
  }
  template <class U>
  void setOnWillMoveTo(U* target, bool (U::*fn)(engine::Node*, const KQTouchEvent&)) {
    onWillMoveTo_ = target_.bind(target, fn);
  }
  template <class U>
  void setOnTouchCancelled(U* target, void (U::*fn)(engine::Node*, const KQTouchEvent&)) {
    onTouchCancelled_ = target_.bind(target, fn);
  }
  engine::Ref* getHandlerTarget() const { return target_.get(); }
  bool hasDoubleClickHandler() const { return onDblClick_.isSet(); }

  // ---- Touch flow (the concrete node forwards the engine's callbacks) -------------
  virtual bool containsTouchLocation(const engine::Touch& touch);
  bool touchBegan(const engine::Touch& touch) override;
  void touchMoved(const engine::Touch& touch) override;
  void touchEnded(const engine::Touch& touch) override;
  void touchCancelled(const engine::Touch& touch) override;
  // Forgets the current touch (and the class-wide id when it is this node's).
  void resetVariable();
  bool isMaybeClick() const { return maybeClick_; }
  // The touch's location in the parent's space (world space without a parent).
  engine::Vec2 touchInParentSpace(const engine::Touch& touch);
  bool isTouching() const { return touching_; }

  // Registers with the touch dispatcher when click-able, move-able or
  // touch-able (the concrete node calls it on entering the running scene).
  void addTouchDelegate();
  void removeTouchDelegate();
  bool isRegistered() const { return registered_; }

  // ---- Settings ----------------------------------------------------------------
  void setCustomizeTouchRect(const engine::Rect& rect, bool inNodeSpace);
  const engine::Rect& getCustomizeTouchRect() const { return customizeTouchRect; }
  void cancelCustomizeTouchRect() { customTouchRectSet_ = false; }
  bool isCustomizeTouchRectSet() const { return customTouchRectSet_; }
  void setCustomizeMoveAbleRect(const engine::Rect& rect) { moveAbleRect = rect; }
  const engine::Rect& getCustomizeMoveAbleRect() const { return moveAbleRect; }
  void setRelativeMove(bool on) { relativeMove = on; }
  void setInvisibleTouchAble(bool on) { invisibleTouchAble = on; }
  void setUserTag(float tag) { userTag = tag; }
  float getUserTag() const { return userTag; }
  void setUserData2(void* data) { userData2 = data; }
  void* getUserData2() const { return userData2; }
  void noClickMoveEffect();
  void defaultClickMoveEffect();
  void setSelectedSpriteSuffix(const char* marker, const char* name, bool flag);
  void setDisabledSpriteSuffix(const char* marker, const char* name);
  void setSelectedFileName(const std::string& file) { setSelectedSpriteSuffix("|", file.c_str(), false); }
  void setDisabledFileName(const std::string& file) { setDisabledSpriteSuffix("|", file.c_str()); }
  void setNormalFileName(const std::string& file) { normalFileName_ = file; }
  const std::string& getNormalFileName() const { return normalFileName_; }
  void setIsSelected(bool selected);
  bool getIsSelected() const { return selected_; }
  static KQBase* getToggleSelectedObj() { return toggleSelectedObj; }
  void setNewTouchPriority(int priority);
  void setAutoRegisterTouchDelegate(bool on, bool recursive);
  virtual void setEnabled(bool on, bool recursive);
  virtual bool isEnabled() const { return enabled; }

  // ---- Saved state ------------------------------------------------------------------
  void saveCurrentPosition();
  engine::Vec2 getSavedPosition() const { return savedPosition_; }
  void setSavedPosition(const engine::Vec2& position) { savedPosition_ = position; }
  void restoreSavedPosition(float duration = 0);
  void saveCurrentScale();
  float getSavedScale() const { return savedScaleX_; }
  float getSavedScaleX() const { return savedScaleX_; }
  float getSavedScaleY() const { return savedScaleY_; }
  void restoreSavedScale(float duration = 0);
  void saveCurrentRotate();
  float getSavedRotate() const { return savedRotation_; }
  void restoreSavedRotate(float duration = 0);
  void saveCurrentZOrder();
  int getSavedZOrder() const { return savedZOrder_; }
  void restoreSavedZOrder();
  void saveCurrentEnabled(bool recursive);
  void restoreSavedEnabled(bool recursive);

  // ---- Actions on the node ----------------------------------------------------------
  void runActionRotateForever(float secondsPerTurn);
  void runActionScaleTo(float duration, float scale) { runActionScaleTo(duration, scale, scale); }
  void runActionScaleTo(float duration, float scaleX, float scaleY);
  void runActionMoveTo(float duration, const engine::Vec2& position, float delay = 0);
  void runActionMoveTo(float duration, float x, float y, float delay = 0) { runActionMoveTo(duration, {x, y}, delay); }
  void runActionMoveIn(float duration, const engine::Vec2& offset, float delay = 0);
  void runActionMoveOut(float duration, const engine::Vec2& offset, float delay = 0);
  void runActionDelayRemove(float delay);

  // ---- Copying and kinds ---------------------------------------------------------------
  static void copyProperties(KQBase* from, KQBase* to, bool all);
  // The KQBase of a touchable sprite, layer or skeleton node, else null.
  static KQBase* convertToKQBase(engine::Node* node);
  // 1 sprite, 2 layer, 3 skeletal animation, -1 anything else or null.
  static int nodeKQInstanceType(engine::Node* node);
  int getKQInstanceType() { return nodeKQInstanceType(nodeInstance()); }

  // ---- The node operations each concrete node supplies -------------------------------------
  virtual engine::Node* nodeInstance() = 0;
  // What nodeKQInstanceType answers for this kind of node.
  virtual int kqInstanceKind() const = 0;
  virtual void loadSpriteTexture(bool async) = 0;
  virtual void unloadSpriteTexture() = 0;
  virtual engine::Size getContentScaleSize() = 0;
  virtual engine::Rect getContentRectInWorld() = 0;
  virtual engine::Rect getContentRectNotTransform() = 0;
  virtual void setOpacity2(uint8_t opacity) = 0;
  virtual void setColor2(const engine::Color3B& color) = 0;
  virtual engine::Color3B getColor2() = 0;
  virtual void runActionFadeIn(float duration, float delay, bool whenHidden, int depth, bool stopFirst) = 0;
  virtual void runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth, bool stopFirst) = 0;
  virtual void runActionFadeTo(uint8_t opacity, bool stopFirst, float duration, float delay) = 0;
  virtual KQBase* clone(bool copyAll, bool deep) = 0;
  virtual void loadSpriteTextureAddSuffix(const char* marker, const std::string& name, bool async) = 0;
  virtual void loadSpriteTextureRemoveSuffix(const char* marker, bool async) = 0;

  // Corner frame of the pressed state (created on first use).
  void showSelectedFrame(bool on);
  void resetSelectedFramePos();

  // ---- Public settings (plain fields, as scenes set them directly) -------------------
  bool relativeMove = false;
  engine::Rect customizeTouchRect;
  bool enabled = true;
  bool invisibleTouchAble = false;
  float userTag = -1;
  bool autoRegisterTouchDelegate = true;
  bool touchAble = false;
  bool moveAble = false;
  bool moveX = true;
  bool moveY = true;
  bool moveEffect = true;
  engine::Rect moveAbleRect;
  bool clickAble = false;
  int64_t doubleClickInterval = 250;
  bool clickEffect = true;
  bool opacityEffect = true;
  uint8_t selectedOpacity = 200;
  bool colorEffect = true;
  engine::Color3B selectedColor{166, 166, 166};
  int touchPriority = 0;
  bool swallowTouches = false;
  bool exclusiveTouch = true;
  bool toggleSelect = false;
  bool singleSelect = true;
  bool selectedFrameEffect = false;
  void* userData2 = nullptr;

 protected:
  // Drops the touch registration and the class-wide claims when the node is
  // thrown away (the dispatcher would otherwise keep a detached node).
  void releaseTouchState();
  // Calls `fn(KQBase&)` for every direct child that carries a KQBase.
  template <class Fn>
  void forEachKQChild(Fn&& fn);

 private:
  bool hasSelectedMarker() const { return !selectedMarker_.empty(); }
  void setEffect(bool on);
  // Fills the reused event for the touch at world location `world`, parent location `parent`.
  const KQTouchEvent& fillEvent(const engine::Touch& touch, engine::Vec2 world, engine::Vec2 parent);
  void trackDirection(engine::Vec2 world);
  engine::Vec2 dragTarget(engine::Vec2 parent);

  int64_t lastClickTime_ = 0;
  engine::RefPtr<engine::Sprite> frameCorners_[4];
  engine::Vec2 startPosition_;
  engine::Vec2 startTouchParent_;
  engine::Vec2 startTouchWorld_;
  engine::Vec2 lastTouchParent_;
  engine::Vec2 lastTouchWorld_;
  engine::Vec2 turnPoint_;
  engine::Vec2 largestOffset_;
  int64_t startTime_ = 0;
  bool lastRight_ = false;
  bool lastUp_ = false;
  bool firstMove_ = false;
  int trackedTouchId_ = -1;
  bool touching_ = false;
  bool maybeClick_ = false;
  bool selected_ = false;
  bool customTouchRectSet_ = false;
  bool customRectInNodeSpace_ = false;
  std::string selectedMarker_;
  std::string selectedName_;
  bool selectedFlag_ = false;
  std::string normalFileName_;
  std::string disabledMarker_;
  std::string disabledName_;
  engine::Vec2 savedPosition_;
  float savedScaleX_ = 1, savedScaleY_ = 1;
  int savedZOrder_ = 0;
  float savedRotation_ = 0;
  bool savedEnabled_ = true;
  bool registered_ = false;
  KQTouchEvent event_;

  KQHandlerTarget target_;
  TouchCall onClick_, onDblClick_, onTouchAble_;
  BeforeMovingCall onBeforeMoving_;
  WillMoveToCall onWillMoveTo_;
  EventCall onMoving_, onMoveEnded_, onTouchEnded_, onTouchCancelled_;
  SelectedCall onSelected_;

 protected:
  // For subclasses that swap pictures for the disabled state.
  const std::string& disabledMarker() const { return disabledMarker_; }
  const std::string& disabledName() const { return disabledName_; }
};

template <class Fn>
void KQBase::forEachKQChild(Fn&& fn) {
  for (const auto& child : nodeInstance()->getChildren()) {
    if (KQBase* kq = convertToKQBase(child.get())) fn(*kq);
  }
}
