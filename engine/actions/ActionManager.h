// Runs every action in the game: steps them once per frame, keeps the node
// each action runs on alive while it runs, pauses and resumes them per node.
// The director owns the one action manager; nodes reach it through their
// helpers (runAction, stopAllActions, ...). Engine thread only.
#pragma once

#include <cstddef>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
 public:
  ActionManager();

  // Starts `action` on `target`; it first steps in the next update.
  void addAction(Action* action, Node* target, bool paused);
  void removeAllActions();
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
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
};

}  // namespace engine
