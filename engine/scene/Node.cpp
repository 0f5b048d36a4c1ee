/*
 * Implements the scene tree: transforms, ordered children, life-cycle hooks, drawing, and the
 * forwarding of timers and actions to the director's scheduler and action manager. Setters only
 * mark the cached local transform dirty, and the next read rebuilds it. The child list stays
 * sorted by z, which both insertion and visit() depend on. Enter, exit and cleanup run on a node
 * first and then on its children, while hooks may change the tree during the walk.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Arrival stamps order siblings of equal z; one counter for the whole process
// keeps them unique however often nodes move between parents.
uint64_t g_nextArrival = 0;

Scheduler& scheduler() { return Director::shared().getScheduler(); }
ActionManager& actions() { return Director::shared().getActionManager(); }
}  // namespace

Node::~Node() {
  // A child may outlive this node if something else holds a reference, so its back pointer must
  // not be left dangling.
  for (RefPtr<Node>& child : children_) child->parent_ = nullptr;
}

// --- Transform ------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
  position_ = position;
  transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
  anchorPoint_ = anchor;
  transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
  return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
  ignoreAnchorForPosition_ = ignore;
  transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
  contentSize_ = size;
  // The anchor is a fraction of the size, so resizing moves the anchor in points and changes the
  // transform.
  transformDirty_ = true;
}

void Node::setScale(float scaleX, float scaleY) {
  scaleX_ = scaleX;
  scaleY_ = scaleY;
  transformDirty_ = true;
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  transformDirty_ = true;
}

uint8_t Node::getDisplayedOpacity() const {
  const unsigned own = getOpacity();
  if (!parent_) return static_cast<uint8_t>(own);
  // Cascading multiplies by the parent's full displayed opacity; otherwise only what the ancestors
  // choose to carry counts, such as 255 from a colour layer. The division rounds down: 128 under
  // 128 gives 16384 / 255 = 64.
  const unsigned above = cascadeOpacity_ ? parent_->getDisplayedOpacity() : carriedOpacity();
  return static_cast<uint8_t>(own * above / 255);
}

unsigned Node::carriedOpacity() const {
  unsigned opacity = 255;
  // Once the product is 0 no further ancestor can raise it, so the climb stops.
  for (const Node* n = parent_; n && opacity > 0; n = n->parent_) {
    opacity = opacity * n->getOpacityCarriedToChildren() / 255;
  }
  return opacity;
}

const AffineTransform& Node::nodeToParentTransform() const {
  if (!transformDirty_) return transform_;
  // p -> R * S * (p - anchor) + position (+ anchor when the anchor is ignored
  // for positioning, so the content's bottom-left lands on the position).
  const Vec2 anchor = getAnchorPointInPoints();
  // With content 100 x 50, anchor (0.5, 0.5) and position (10, 20), the anchor in points is (50,
  // 25). Ignoring it gives an offset of (60, 45), so an unscaled, unrotated node has its
  // bottom-left at (10, 20); otherwise that corner lands at (-40, -5).
  const Vec2 offset = ignoreAnchorForPosition_ ? position_ + anchor : position_;
  // Moving the anchor to the origin first makes it the pivot of both scaling and rotation.
  transform_ = AffineTransform::translation(-anchor.x, -anchor.y)
                   .then(AffineTransform::scaling(scaleX_, scaleY_))
                   .then(AffineTransform::rotation(rotation_))
                   .then(AffineTransform::translation(offset.x, offset.y));
  transformDirty_ = false;
  return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Recomputed on each call, because moving an ancestor marks only that ancestor's own cache
  // dirty.
  for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->nodeToParentTransform());
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  // The AR variants measure node coordinates from the anchor point instead of the content's
  // bottom-left corner.
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
  // The result is in the parent's space, not the world's.
  return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- Children -------------------------------------------------------------------

size_t Node::indexOfChild(const Node* child) const {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) return i;
  }
  // The list size stands for "not found"; callers compare against it before using the index.
  return children_.size();
}

void Node::insertChild(Node* child) {
  child->arrival_ = ++g_nextArrival;
  // The newest arrival goes after every sibling of the same z.
  auto at = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                             [](int z, const RefPtr<Node>& c) { return z < c->zOrder_; });
  // With siblings at z 0, 0, 1, a new child of z 0 lands at index 2, in front of the equals and
  // behind the 1.
  children_.insert(at, RefPtr<Node>(child));
}

void Node::addChild(Node* child, int zOrder, int tag) {
  if (!child) {
    logWarning("Node", "addChild: null child ignored");
    return;
  }
  if (child->parent_) {
    logWarning("Node", "addChild: the child already has a parent; ignored");
    return;
  }
  if (child == this) {
    logWarning("Node", "addChild: a node cannot be its own child");
    return;
  }
  child->zOrder_ = zOrder;
  child->tag_ = tag;
  // The tree is complete before the hooks run, so onEnter() can already use its parent and
  // siblings.
  child->parent_ = this;
  insertChild(child);
  if (running_) {
    // onEnter() may remove the child and with it the list's reference. The extra one keeps it
    // alive for the parent check below, which skips the second notification for a child that has
    // left.
    RefPtr<Node> keep(child);
    child->onEnter();
    if (transitionFinished_ && child->parent_ == this) child->onEnterTransitionDidFinish();
  }
}

void Node::detachChild(size_t index, bool cleanup) {
  // Out of the list before its hooks run, so a hook that removes it again
  // finds nothing to do; kept alive until they have run.
  RefPtr<Node> child = std::move(children_[index]);
  children_.erase(children_.begin() + static_cast<ptrdiff_t>(index));
  if (running_) child->onExit();
  // Without cleanup, timers and actions are only paused by onExit() and can go on when the child
  // enters again.
  if (cleanup) child->cleanup();
  // The parent stays set while the hooks run, so they can still reach it, and addChild() refuses
  // the child until this point.
  if (child->parent_ == this) child->parent_ = nullptr;
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  const size_t index = indexOfChild(child);
  if (index < children_.size()) detachChild(index, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  // Only the first match in list order is removed when several children share the tag.
  if (Node* child = getChildByTag(tag)) {
    removeChild(child, cleanup);
  } else {
    logDebug("Node", "removeChildByTag: no child with tag %d", tag);
  }
}

void Node::removeAllChildren(bool cleanup) {
  // Taken out first so hooks that touch this node's children see none.
  std::vector<RefPtr<Node>> old;
  old.swap(children_);
  for (RefPtr<Node>& child : old) {
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
  }
}

void Node::reorderChild(Node* child, int zOrder) {
  const size_t index = indexOfChild(child);
  if (index >= children_.size()) return;
  // This reference keeps the child alive through the erase. No enter or exit hooks run, as the
  // child never leaves its parent.
  RefPtr<Node> keep = std::move(children_[index]);
  children_.erase(children_.begin() + static_cast<ptrdiff_t>(index));
  child->zOrder_ = zOrder;
  // Counts as a new arrival, so the child moves in front of siblings of equal z even if its z did
  // not change.
  insertChild(child);
}

void Node::setZOrder(int zOrder) {
  if (parent_) {
    // Writing zOrder_ in place would break the sorted order that insertChild() searches by.
    parent_->reorderChild(this, zOrder);
  } else {
    zOrder_ = zOrder;
  }
}

Node* Node::getChildByTag(int tag) const {
  for (const RefPtr<Node>& child : children_) {
    if (child->tag_ == tag) return child.get();
  }
  return nullptr;
}

// --- Life cycle --------------------------------------------------------------------

namespace {
// Calls `fn` on each child in order. Each child is kept alive for its own
// call, and hooks may add or remove children (even themselves): the walk
// goes on after the child just visited, wherever it now is.
template <class Fn>
void forEachChild(const std::vector<RefPtr<Node>>& children, Fn fn) {
  for (size_t i = 0; i < children.size(); ++i) {
    RefPtr<Node> child = children[i];
    fn(*child);
    if (i < children.size() && children[i] == child) continue;
    // Take A, B, C with B just visited at index 1. If B's hook removed A, B is found at 0 and C
    // follows at 1. If B removed itself, C now sits at 1, so i drops to 0 and the increment brings
    // it back to 1.
    size_t at = 0;
    while (at < children.size() && children[at] != child) ++at;
    // Gone: the next child has moved down into this index (i - 1 wraps, then ++ restores it).
    i = at < children.size() ? at : i - 1;
  }
}
}  // namespace

void Node::onEnter() {
  // Set before the children are walked, so a child added by a hook is entered by addChild() at
  // once.
  running_ = true;
  // A pause made through pauseSchedulerAndActions() outlasts leaving and re-entering the scene.
  if (!pausedByUser_) {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
  }
  forEachChild(children_, [](Node& child) { child.onEnter(); });
}

void Node::onEnterTransitionDidFinish() {
  transitionFinished_ = true;
  forEachChild(children_, [](Node& child) { child.onEnterTransitionDidFinish(); });
}

void Node::onExit() {
  running_ = false;
  transitionFinished_ = false;
  scheduler().pauseTarget(this);
  actions().pauseTarget(this);
  forEachChild(children_, [](Node& child) { child.onExit(); });
}

// Unlike onExit(), which pauses, this removes the timers and actions of the whole subtree; it does
// not change the running state.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  forEachChild(children_, [](Node& child) { child.cleanup(); });
}

// --- Drawing -------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  // Hiding a node hides its whole subtree, but timers and actions keep running.
  if (!visible_) return;
  renderer.countNodeVisit();
  // Passing the product down spares each node the climb to the root that nodeToWorldTransform()
  // makes.
  const AffineTransform toWorld = nodeToParentTransform().then(parentToWorld);
  // Drawing does not change the tree, so the children need no extra
  // reference while they are visited (that would cost two atomic operations
  // a node a frame).
  size_t i = 0;
  // Children at z -1, 0 and 2 are drawn as -1, then this node, then 0 and 2. The index carries
  // over to the second loop, which relies on the list being sorted.
  for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, toWorld);
  draw(renderer, toWorld);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*nodeToWorld*/) {}

// --- Timers ----------------------------------------------------------------------------

void Node::schedule(const Handler<void(float)>& handler, float interval, unsigned repeat,
                    float delay) {
  scheduler().schedule(handler, interval, repeat, delay, !timersShouldRun(), this);
}

void Node::unschedule(const Handler<void(float)>& handler) { scheduler().unschedule(handler); }

void Node::scheduleUpdate(int priority) {
  scheduler().scheduleUpdate(Handler<void(float)>(this, &Node::update), priority,
                             !timersShouldRun(), this);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }

// --- Actions -----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (!action) {
    logWarning("Node", "runAction: null action ignored");
    return nullptr;
  }
  // An action may be added before the node enters the scene; onEnter() resumes it then.
  actions().addAction(action, this, !timersShouldRun());
  return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
  if (action) actions().removeAction(action);
}

void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }

size_t Node::numberOfRunningActions() const {
  return actions().numberOfRunningActionsInTarget(this);
}

size_t Node::numberOfRunningActionsByTag(int tag) const {
  return actions().numberOfRunningActionsByTagInTarget(tag, this);
}

void Node::pauseSchedulerAndActions() {
  // The flag makes onEnter() leave the timers and actions paused. Only this node is affected, not
  // its children.
  pausedByUser_ = true;
  scheduler().pauseTarget(this);
  actions().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  pausedByUser_ = false;
  // Outside a running scene clearing the flag is enough, since the next onEnter() does the
  // resuming.
  if (!running_) return;
  scheduler().resumeTarget(this);
  actions().resumeTarget(this);
}

}  // namespace engine
