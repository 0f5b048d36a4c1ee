// The scene-graph node: transform, children sorted by (z, arrival), enter/exit
// notifications, and the node-level helpers for timers and actions. A parent
// owns (retains) its children. Engine thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Handler.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
 public:
  // Tag of a node that has none.
  static constexpr int INVALID_TAG = -1;
  // Repeat count that never ends (for schedule).
  static constexpr unsigned REPEAT_FOREVER = Scheduler::REPEAT_FOREVER;

  Node() = default;
  static Node* create() { return createDefault<Node>(); }
  virtual bool init() { return true; }

  // --- Transform -----------------------------------------------------------
  const Vec2& getPosition() const { return position_; }
  void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

  // Normalised anchor: (0, 0) bottom-left, (1, 1) top-right of the content.
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  virtual void setAnchorPoint(const Vec2& anchor);
  Vec2 getAnchorPointInPoints() const;
  // When ignored, the content's bottom-left sits at the position; scale and
  // rotation still pivot on the anchor.
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
  void ignoreAnchorPointForPosition(bool ignore);

  const Size& getContentSize() const { return contentSize_; }
  virtual void setContentSize(const Size& size);

  // getScale returns the x scale when the axes differ.
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setScale(float scale) { setScale(scale, scale); }
  void setScale(float scaleX, float scaleY);
  void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
  void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }

  // Degrees, clockwise.
  float getRotation() const { return rotation_; }
  void setRotation(float degrees);

  bool isVisible() const { return visible_; }
  virtual void setVisible(bool visible) { visible_ = visible; }

  // --- Colour (no-ops here; colourable subclasses override) ------------------
  virtual uint8_t getOpacity() const { return 255; }
  virtual void setOpacity(uint8_t /*opacity*/) {}
  virtual Color3B getColor() const { return Color3B::white(); }
  virtual void setColor(const Color3B& /*color*/) {}
  // When on, the opacity drawn is this node's times its parent's displayed opacity.
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
  // The opacity a colourable node should draw with: its own times that of
  // every layer it sits in (a layer carries its opacity to all it holds, so
  // fading a layer fades its content), or with cascading on, its own times
  // its parent's displayed opacity.
  uint8_t getDisplayedOpacity() const;

  // --- Children --------------------------------------------------------------
  void addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : INVALID_TAG); }
  void addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : INVALID_TAG); }
  virtual void addChild(Node* child, int zOrder, int tag);
  // Detaches from the parent; with cleanup its actions and timers stop (recursively).
  void removeFromParent(bool cleanup = true);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren(bool cleanup = true);
  // Moves the child to a new z; it then draws after siblings of the same z.
  void reorderChild(Node* child, int zOrder);

  // Children sorted by (z, order of arrival), the order in which they draw.
  const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  // The first child (in drawing order) carrying the tag, or null.
  Node* getChildByTag(int tag) const;
  Node* getParent() const { return parent_; }

  int getZOrder() const { return zOrder_; }
  // Re-sorts among the parent's children with a new arrival stamp.
  void setZOrder(int zOrder);
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  void* getUserData() const { return userData_; }
  void setUserData(void* data) { userData_ = data; }
  Ref* getUserObject() const { return userObject_.get(); }
  void setUserObject(Ref* object) { userObject_ = object; }

  // --- Geometry ---------------------------------------------------------------
  // The content rectangle (0, 0, w, h) mapped into the parent's space.
  Rect getBoundingBox() const;
  const AffineTransform& nodeToParentTransform() const;
  AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // Both relative to the anchor point instead of the bottom-left.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

  // --- Life cycle --------------------------------------------------------------
  bool isRunning() const { return running_; }
  // Called when the node joins the running scene (parent first, then children).
  virtual void onEnter();
  // Called once the scene's entering transition has finished.
  virtual void onEnterTransitionDidFinish();
  // Called when the node leaves the running scene.
  virtual void onExit();
  // Stops this node's actions and timers, then its children's.
  virtual void cleanup();

  // --- Drawing -------------------------------------------------------------------
  // Draws children with z < 0, then this node's content, then the rest.
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
  // This node's own content; nothing for a plain node.
  virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

  // --- Timers -----------------------------------------------------------------------
  // Calls `handler` every `interval` seconds (0 = every frame), 1 + `repeat`
  // times (REPEAT_FOREVER = until unscheduled), the first time after `delay`.
  // Re-scheduling the same handler updates it instead of adding a second one.
  void schedule(const Handler<void(float)>& handler, float interval = 0,
                unsigned repeat = REPEAT_FOREVER, float delay = 0);
  void scheduleOnce(const Handler<void(float)>& handler, float delay) { schedule(handler, 0, 0, delay); }
  void unschedule(const Handler<void(float)>& handler);
  // Calls update(dt) every frame; lower priority values run first.
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  // Drops every timer and the per-frame update of this node.
  void unscheduleAllSelectors();
  virtual void update(float /*dt*/) {}

  // --- Actions ------------------------------------------------------------------------
  // Starts the action on this node at the next tick; returns it.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t numberOfRunningActions() const;
  size_t numberOfRunningActionsByTag(int tag) const;

  // Pauses / resumes this node's own timers and actions (not its children's).
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();

 protected:
  ~Node() override;

  // Marks the cached transform stale (subclasses that move their content call it).
  void setTransformDirty() { transformDirty_ = true; }

  // The opacity this node carries to everything below it: none here; layers
  // carry their own.
  virtual uint8_t getOpacityCarriedToChildren() const { return 255; }

 private:
  // The product of the opacities this node's ancestors carry down to it.
  unsigned carriedOpacity() const;
  void insertChild(Node* child);
  void detachChild(size_t index, bool cleanup);
  size_t indexOfChild(const Node* child) const;
  bool timersShouldRun() const { return running_ && !pausedByUser_; }

  Vec2 position_;
  Vec2 anchorPoint_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool visible_ = true;
  bool ignoreAnchorForPosition_ = false;
  bool cascadeOpacity_ = false;

  mutable AffineTransform transform_;
  mutable bool transformDirty_ = true;

  int zOrder_ = 0;
  uint64_t arrival_ = 0;
  int tag_ = INVALID_TAG;
  Node* parent_ = nullptr;
  std::vector<RefPtr<Node>> children_;

  bool running_ = false;
  bool transitionFinished_ = false;
  bool pausedByUser_ = false;

  void* userData_ = nullptr;
  RefPtr<Ref> userObject_;
};

}  // namespace engine
