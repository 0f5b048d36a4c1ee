/*
 * Keeps a list of actions per node and steps them in a stable order while letting them call back
 * into the manager. A node maps to a slot in targets_, and order_ lists the slots in stepping
 * order. Removal happens in two stages: drop() marks the entry and stops the action at once, while
 * compact() erases it when the outermost Busy guard ends. Until then indices stay valid, but
 * references may not, since nested calls can grow the containers.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

class ActionManager::Busy {
 public:
  explicit Busy(ActionManager& manager) : manager_(manager) { ++manager_.busy_; }
  ~Busy() {
    // Only the outermost guard brings the count to 0, so a removal made inside update() waits
    // until update() has finished its loops.
    if (--manager_.busy_ == 0 && manager_.dirty_) manager_.compact();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  ActionManager& manager_;
};

namespace {
// Entry lists made ahead for nodes that get actions for a moment (a burst of
// fireworks, a tapped item): their first actions allocate nothing while a
// scene runs. Lists emptied later join them.
constexpr size_t kSpareLists = 16;
constexpr size_t kSpareListCapacity = 4;
}  // namespace

ActionManager::ActionManager() {
  targets_.reserve(64);
  order_.reserve(64);
  dirtyTargets_.reserve(64);
  spareLists_.reserve(64);
  spareLists_.resize(kSpareLists);
  for (std::vector<Entry>& list : spareLists_) list.reserve(kSpareListCapacity);
}

// Going through the normal removal stops started actions and clears their managed_ flag, so an
// action still held elsewhere can be run again.
ActionManager::~ActionManager() { removeAllActions(); }

uint32_t ActionManager::slotOf(const Node* target) const {
  const uint32_t* slot = slots_.find(target);
  return slot ? *slot : NO_SLOT;
}

const ActionManager::TargetActions* ActionManager::find(const Node* target) const {
  const uint32_t slot = slotOf(target);
  return slot == NO_SLOT ? nullptr : &targets_[slot];
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) {
    logWarning("ActionManager", "addAction: null %s ignored", action ? "target" : "action");
    return;
  }
  // One action has a single target and a single managedOn_, so it cannot be in two lists.
  if (action->managed_) {
    logWarning("ActionManager", "addAction: the action is already running; not added again");
    return;
  }
  Busy busy(*this);
  uint32_t slot = slotOf(target);
  if (slot == NO_SLOT) {
    TargetActions added;
    added.node = target;
    added.orderIndex = order_.size();
    // Takes over an emptied list together with its capacity; with no spare left the new list
    // starts unallocated.
    if (!spareLists_.empty()) {
      added.entries = std::move(spareLists_.back());
      spareLists_.pop_back();
    }
    slot = targets_.add(std::move(added));
    slots_[target] = slot;
    order_.push_back(slot);
  }
  TargetActions& actions = targets_[slot];
  // Also true for a node whose actions were all dropped earlier in the same update. It keeps its
  // slot and place in the order, but takes the new paused state.
  if (actions.live == 0) {
    actions.keepAlive = target;
    actions.paused = paused;
  }
  // The tick stamp lets update() recognise entries added while it runs.
  actions.entries.push_back(Entry{action, tick_, false, false});
  ++actions.live;
  action->managed_ = true;
  action->managedOn_ = target;
}

// The entry must not be removed yet, or live would be decremented twice. An action that was added
// but never started gets no stop() call.
void ActionManager::drop(uint32_t slot, size_t entryIndex) {
  TargetActions& actions = targets_[slot];
  Entry& entry = actions.entries[entryIndex];
  entry.removed = true;
  --actions.live;
  dirty_ = true;
  // The flag keeps a slot from being listed twice, however many of its entries are dropped before
  // compaction.
  if (!actions.dirty) {
    actions.dirty = true;
    dirtyTargets_.push_back(slot);
  }
  Action* action = entry.action.get();  // the entry keeps it alive until compaction
  action->managed_ = false;
  action->managedOn_ = nullptr;
  // Last: stop() may re-enter the manager and move `actions` and `entry`.
  if (entry.started) action->stop();
}

void ActionManager::dropAll(uint32_t slot) {
  // Looks the slot up again on each pass because stop() may add targets or entries and move both
  // arrays. Entries added that way are dropped too.
  for (size_t e = 0; e < targets_[slot].entries.size(); ++e) {
    if (!targets_[slot].entries[e].removed) drop(slot, e);
  }
}

void ActionManager::removeAllActions() {
  Busy busy(*this);
  for (size_t t = 0; t < order_.size(); ++t) {
    if (order_[t] != NO_SLOT) dropAll(order_[t]);
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Busy busy(*this);
  if (const uint32_t slot = slotOf(target); slot != NO_SLOT) dropAll(slot);
}

void ActionManager::removeAction(Action* action) {
  if (!action || !action->managed_) return;
  Busy busy(*this);
  // managedOn_ leads straight to the right list, so other nodes need not be searched.
  const uint32_t slot = slotOf(action->managedOn_);
  if (slot == NO_SLOT) return;
  const std::vector<Entry>& entries = targets_[slot].entries;
  for (size_t e = 0; e < entries.size(); ++e) {
    if (!entries[e].removed && entries[e].action.get() == action) {
      drop(slot, e);
      return;
    }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (tag == Action::INVALID_TAG) return;
  Busy busy(*this);
  const uint32_t slot = slotOf(target);
  if (slot == NO_SLOT) return;
  const std::vector<Entry>& entries = targets_[slot].entries;
  for (size_t e = 0; e < entries.size(); ++e) {
    if (!entries[e].removed && entries[e].action->tag() == tag) {
      drop(slot, e);
      return;
    }
  }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const TargetActions* actions = find(target);
  if (!actions || tag == Action::INVALID_TAG) return nullptr;
  for (const Entry& entry : actions->entries) {
    if (!entry.removed && entry.action->tag() == tag) return entry.action.get();
  }
  return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  const TargetActions* actions = find(target);
  return actions ? actions->live : 0;
}

size_t ActionManager::numberOfRunningActionsByTagInTarget(int tag, const Node* target) const {
  const TargetActions* actions = find(target);
  if (!actions || tag == Action::INVALID_TAG) return 0;
  return static_cast<size_t>(std::count_if(actions->entries.begin(), actions->entries.end(), [&](const Entry& e) {
    return !e.removed && e.action->tag() == tag;
  }));
}

void ActionManager::pauseTarget(Node* target) {
  if (const uint32_t slot = slotOf(target); slot != NO_SLOT) targets_[slot].paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (const uint32_t slot = slotOf(target); slot != NO_SLOT) targets_[slot].paused = false;
}

void ActionManager::update(float dt) {
  Busy busy(*this);
  // If this makes the tick 8, an entry added during the update is stamped 8 and skipped until tick
  // 9, while one added beforehand is stamped 7 or less and steps now.
  ++tick_;
  // Slots and indices, not references: steps may add targets and entries
  // (moving them) but nothing is erased before the update is over.
  for (size_t t = 0; t < order_.size(); ++t) {
    const uint32_t slot = order_[t];
    if (slot == NO_SLOT) continue;
    for (size_t e = 0; e < targets_[slot].entries.size(); ++e) {
      // Tested before each entry because a step may pause its own node, which then holds back the
      // rest of the list.
      if (targets_[slot].paused) break;
      Entry& entry = targets_[slot].entries[e];
      if (entry.removed || entry.addedInTick == tick_) continue;
      Action* action = entry.action.get();
      if (!entry.started) {
        entry.started = true;
        action->refreshDuration();
        action->startWithTarget(targets_[slot].node);
        // Starting may already have removed the action, which then must not be stepped.
        if (targets_[slot].entries[e].removed) continue;
      }
      action->step(dt);
      // The removed test comes first, so an action that was removed during its own step is not
      // dropped a second time.
      if (!targets_[slot].entries[e].removed && action->isDone()) drop(slot, e);
    }
  }
}

void ActionManager::compact() {
  dirty_ = false;
  for (const uint32_t slot : dirtyTargets_) {
    TargetActions& actions = targets_[slot];
    actions.dirty = false;
    for (Entry& entry : actions.entries) {
      if (!entry.removed) continue;
      // Moves ownership aside so that erasing entries runs no action destructor while the lists
      // are half updated.
      graveyard_.emplace_back(entry.action.get());
      entry.action.reset();
    }
    std::erase_if(actions.entries, [](const Entry& e) { return e.removed; });
    // Actions added since the removal keep the target and its slot in place.
    if (actions.live > 0) continue;
    graveyard_.push_back(std::move(actions.keepAlive));
    spareLists_.push_back(std::move(actions.entries));
    slots_.erase(actions.node);
    order_[actions.orderIndex] = NO_SLOT;
    ++gaps_;
    targets_.release(slot);
  }
  dirtyTargets_.clear();
  // Closes gaps only when they exceed half the list: with 100 places, 51 gaps trigger it and 50 do
  // not. This spreads the cost of the full pass over many removals.
  if (gaps_ * 2 > order_.size()) compactOrder();
  // Released last: a destructor may call back into the manager, which is
  // consistent again by now.
  while (!graveyard_.empty()) {
    // Taken off the list before it is released, because a destructor that re-enters the manager
    // can start a nested compact(), which works on the same graveyard_.
    RefPtr<Ref> last = std::move(graveyard_.back());
    graveyard_.pop_back();
  }
}

void ActionManager::compactOrder() {
  size_t kept = 0;
  for (const uint32_t slot : order_) {
    if (slot == NO_SLOT) continue;
    // Each moved slot needs its new index, since compact() uses orderIndex to blank the right
    // place. Writing in place is possible because kept never passes the reading position.
    targets_[slot].orderIndex = kept;
    order_[kept++] = slot;
  }
  order_.resize(kept);
  gaps_ = 0;
}

}  // namespace engine
