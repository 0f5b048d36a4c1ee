// Runs every action in the game: steps them once per frame, keeps the node
// each action runs on alive while it runs, pauses and resumes them per node.
// The director owns the one action manager; nodes reach it through their
// helpers (runAction, stopAllActions, ...). Engine thread only.
//
// Order: nodes in the order they first got an action, each node's actions in
// the order they were added. Any call may come from inside an action's step
// (a call-back that stops, adds or removes actions, or removes its own node):
// an action added during update first steps in the next update, a removed one
// is stopped at once and never stepped again, and the node stays alive until
// the update is over. Per-node calls cost the same however many nodes have
// actions: each node's actions are found through a map from its address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/AddressMap.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/SlotPool.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
 public:
  ActionManager();

  // Starts `action` on `target`; it first steps in the next update. `paused`
  // applies when the target has no running action yet (it keeps its state
  // otherwise). An action that is already running is not added again.
  void addAction(Action* action, Node* target, bool paused);
  void removeAllActions();
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
  // The first running action of `target` with `tag` (INVALID_TAG matches none).
  void removeActionByTag(int tag, Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t numberOfRunningActionsInTarget(const Node* target) const;
  size_t numberOfRunningActionsByTagInTarget(int tag, const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  // Steps every running, unpaused action by `dt` seconds.
  void update(float dt);

 protected:
  ~ActionManager() override;

 private:
  struct Entry {
    RefPtr<Action> action;
    uint64_t addedInTick = 0;
    bool started = false;
    bool removed = false;
  };
  struct TargetActions {
    Node* node = nullptr;
    RefPtr<Ref> keepAlive;  // the node, while it has entries
    std::vector<Entry> entries;
    size_t live = 0;  // entries not removed
    size_t orderIndex = 0;  // its place in order_
    bool paused = false;
    bool dirty = false;  // has removed entries to erase (it is in dirtyTargets_)
  };
  // Defers compaction until the outermost call returns, so slots and indices
  // stay valid while actions and call-backs re-enter the manager.
  class Busy;

  // The slot of the target's actions, or NO_SLOT.
  uint32_t slotOf(const Node* target) const;
  const TargetActions* find(const Node* target) const;
  // Marks the entry removed and stops its action if it had started.
  void drop(uint32_t slot, size_t entryIndex);
  void dropAll(uint32_t slot);
  // Erases the removed entries of the targets that have some, and the
  // targets left empty, then releases what they held.
  void compact();
  // Closes the gaps emptied targets left in order_.
  void compactOrder();

  SlotPool<TargetActions> targets_;
  AddressMap<uint32_t> slots_;  // node -> its slot in targets_
  std::vector<uint32_t> order_;  // slots in the order the nodes got their first action; NO_SLOT: gone
  size_t gaps_ = 0;  // NO_SLOT entries in order_
  std::vector<uint32_t> dirtyTargets_;
  std::vector<std::vector<Entry>> spareLists_;  // emptied lists, kept for their capacity
  std::vector<RefPtr<Ref>> graveyard_;
  uint64_t tick_ = 0;
  int busy_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
