/*
 * Runs the actions of nodes, stepping them once per update. Each target has a slot with its list
 * of entries, and an action being started, stepped or stopped may itself add or remove actions
 * while a loop walks those lists. Removal therefore only marks an entry, and marked entries are
 * erased when the outermost busy scope closes. Until then indices stay valid, but references may
 * not, since additions can reallocate the vectors.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// Scopes nest through busy_: a removal made from inside an update leaves the count above 0, so
// compaction waits for the update's own scope to close.
class ActionManager::Busy {
 public:
  explicit Busy(ActionManager& manager) : manager_(manager) { ++manager_.busy_; }
  ~Busy() {
    if (--manager_.busy_ == 0 && manager_.dirty_) manager_.compact();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  ActionManager& manager_;
};

namespace {
constexpr size_t NOT_FOUND = static_cast<size_t>(-1);
}

ActionManager::ActionManager() = default;

// Started actions still get their stop() here, and the resulting compaction runs while the members
// exist.
ActionManager::~ActionManager() { removeAllActions(); }

size_t ActionManager::indexOf(const Node* target) const {
  for (size_t i = 0; i < targets_.size(); ++i) {
    if (targets_[i].node == target) return i;
  }
  return NOT_FOUND;
}

const ActionManager::TargetActions* ActionManager::find(const Node* target) const {
  size_t i = indexOf(target);
  return i == NOT_FOUND ? nullptr : &targets_[i];
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) {
    logWarning("ActionManager", "addAction: null %s ignored", action ? "target" : "action");
    return;
  }
  if (action->managed_) {
    logWarning("ActionManager", "addAction: the action is already running; not added again");
    return;
  }
  Busy busy(*this);
  size_t index = indexOf(target);
  if (index == NOT_FOUND) {
    index = targets_.size();
    TargetActions& added = targets_.emplace_back();
    added.node = target;
    if (!spareLists_.empty()) {
      added.entries = std::move(spareLists_.back());
      spareLists_.pop_back();
    }
  }
  TargetActions& slot = targets_[index];
  // True for a new slot and for one whose entries were all dropped but not yet compacted. A slot
  // with live actions keeps its own paused state and ignores the argument.
  if (slot.live == 0) {
    slot.keepAlive = target;
    slot.paused = paused;
  }
  slot.entries.push_back(Entry{action, tick_, false, false});
  ++slot.live;
  action->managed_ = true;
}

// Needs an open Busy scope and an entry not yet marked; a second drop would count live down twice.
void ActionManager::drop(size_t targetIndex, size_t entryIndex) {
  TargetActions& slot = targets_[targetIndex];
  Entry& entry = slot.entries[entryIndex];
  entry.removed = true;
  --slot.live;
  dirty_ = true;
  Action* action = entry.action.get();  // the entry keeps it alive until compaction
  // Cleared before stop(), so that addAction accepts the same action again from there.
  action->managed_ = false;
  // Last: stop() may re-enter the manager and move `slot` and `entry`.
  if (entry.started) action->stop();
}

void ActionManager::removeAllActions() {
  Busy busy(*this);
  // Both sizes are read afresh on each pass, so entries that a stop() appends to the current slot
  // or a later one are dropped too.
  for (size_t t = 0; t < targets_.size(); ++t) {
    for (size_t e = 0; e < targets_[t].entries.size(); ++e) {
      if (!targets_[t].entries[e].removed) drop(t, e);
    }
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Busy busy(*this);
  size_t t = indexOf(target);
  if (t == NOT_FOUND) return;
  for (size_t e = 0; e < targets_[t].entries.size(); ++e) {
    if (!targets_[t].entries[e].removed) drop(t, e);
  }
}

void ActionManager::removeAction(Action* action) {
  if (!action || !action->managed_) return;
  Busy busy(*this);
  for (size_t t = 0; t < targets_.size(); ++t) {
    const std::vector<Entry>& entries = targets_[t].entries;
    for (size_t e = 0; e < entries.size(); ++e) {
      if (!entries[e].removed && entries[e].action.get() == action) {
        drop(t, e);
        // Leaves at once, because stop() may have reallocated the list behind `entries`.
        return;
      }
    }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (tag == Action::INVALID_TAG) return;
  Busy busy(*this);
  size_t t = indexOf(target);
  if (t == NOT_FOUND) return;
  const std::vector<Entry>& entries = targets_[t].entries;
  for (size_t e = 0; e < entries.size(); ++e) {
    if (!entries[e].removed && entries[e].action->tag() == tag) {
      drop(t, e);
      return;
    }
  }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const TargetActions* slot = find(target);
  if (!slot || tag == Action::INVALID_TAG) return nullptr;
  for (const Entry& entry : slot->entries) {
    if (!entry.removed && entry.action->tag() == tag) return entry.action.get();
  }
  return nullptr;
}

// Counts paused actions and those not yet started as well.
size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  const TargetActions* slot = find(target);
  return slot ? slot->live : 0;
}

size_t ActionManager::numberOfRunningActionsByTagInTarget(int tag, const Node* target) const {
  const TargetActions* slot = find(target);
  if (!slot || tag == Action::INVALID_TAG) return 0;
  return static_cast<size_t>(std::count_if(slot->entries.begin(), slot->entries.end(), [&](const Entry& e) {
    return !e.removed && e.action->tag() == tag;
  }));
}

// Without a slot this does nothing; the paused argument of a later addAction decides instead.
void ActionManager::pauseTarget(Node* target) {
  size_t t = indexOf(target);
  if (t != NOT_FOUND) targets_[t].paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  size_t t = indexOf(target);
  if (t != NOT_FOUND) targets_[t].paused = false;
}

void ActionManager::update(float dt) {
  Busy busy(*this);
  ++tick_;
  // Indices, not references: steps may add targets and entries (reallocating)
  // but nothing is erased before the update is over.
  for (size_t t = 0; t < targets_.size(); ++t) {
    for (size_t e = 0; e < targets_[t].entries.size(); ++e) {
      // Checked before each entry, so a step that pauses its own target holds back the entries
      // after it.
      if (targets_[t].paused) break;
      Entry& entry = targets_[t].entries[e];
      // An action added during tick 8 is stamped 8 and skipped, even if the loop reaches it; tick
      // 9 starts it. One added between those updates is also stamped 8 and starts in tick 9.
      if (entry.removed || entry.addedInTick == tick_) continue;
      Action* action = entry.action.get();
      if (!entry.started) {
        entry.started = true;
        action->refreshDuration();
        action->startWithTarget(targets_[t].node);
        // Starting may have removed the action or moved the entry, hence the fresh lookup by
        // index.
        if (targets_[t].entries[e].removed) continue;
      }
      action->step(dt);
      if (!targets_[t].entries[e].removed && action->isDone()) drop(t, e);
    }
  }
}

void ActionManager::compact() {
  dirty_ = false;
  for (TargetActions& slot : targets_) {
    if (slot.live == slot.entries.size()) continue;
    for (Entry& entry : slot.entries) {
      if (!entry.removed) continue;
      // The second reference delays the action's destructor until the lists are consistent.
      graveyard_.emplace_back(entry.action.get());
      entry.action.reset();
    }
    std::erase_if(slot.entries, [](const Entry& e) { return e.removed; });
    if (slot.live == 0) {
      graveyard_.push_back(std::move(slot.keepAlive));
      // The list is empty by now but keeps its capacity for addAction to reuse.
      spareLists_.push_back(std::move(slot.entries));
    }
  }
  std::erase_if(targets_, [](const TargetActions& slot) { return slot.live == 0; });
  // Released last: a destructor may call back into the manager, which is
  // consistent again by now.
  while (!graveyard_.empty()) {
    RefPtr<Ref> last = std::move(graveyard_.back());
    // Popped before `last` lets go, so a nested compaction never meets this element.
    graveyard_.pop_back();
  }
}

}  // namespace engine
