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
// the update is over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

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
    bool paused = false;
  };
  // Defers compaction until the outermost call returns, so indices stay valid
  // while actions and call-backs re-enter the manager.
  class Busy;

  size_t indexOf(const Node* target) const;
  const TargetActions* find(const Node* target) const;
  // Marks the entry removed and stops its action if it had started.
  void drop(size_t targetIndex, size_t entryIndex);
  // Erases removed entries and empty targets, then releases what they held.
  void compact();

  std::vector<TargetActions> targets_;
  std::vector<std::vector<Entry>> spareLists_;  // emptied lists, kept for their capacity
  std::vector<RefPtr<Ref>> graveyard_;
  uint64_t tick_ = 0;
  int busy_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
