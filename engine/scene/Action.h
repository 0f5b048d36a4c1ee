// Base classes of every action: a change applied to a node over time, driven
// once per frame by the ActionManager, which owns running actions (composites
// own their children). Public and meant to be subclassed. Engine thread only.
//
// Life of a run: refreshDuration(), startWithTarget(node), then step(dt) once
// per frame until isDone(), then stop(). Composites drive their children with
// startWithTarget, update(t) and stop instead of step. Whatever an action's
// update calls may stop it (a call-back that stops its own node's actions):
// composites check target() after each child call and return when it is null.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/TimeEpsilon.h"

namespace engine {

class ActionManager;
class Node;

class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // The node the action runs on; null before it starts and after it stops.
  Node* target() const { return target_; }
  // Whether the action manager holds it as a running top-level action: from
  // runAction until it finishes or is removed. An action that is not running
  // may be run again (its start resets it).
  bool isRunning() const { return managed_; }

  // Draws again whatever timing is decided per run (a random delay) and lets
  // composites recompute their split from their children. Called before each
  // top-level start and before each round of a repeat-forever.
  virtual void refreshDuration() {}
  virtual void startWithTarget(Node* target) { target_ = target; }
  // Ends the run (finished or removed) and lets go of the target.
  virtual void stop() { target_ = nullptr; }
  // Advances by `dt` seconds of frame time.
  virtual void step(float dt) = 0;
  // Applies progress `t`: 0 at the start, 1 at the end (eased values may leave [0, 1]).
  virtual void update(float t) { (void)t; }
  virtual bool isDone() const = 0;
  // A new autoreleased copy with the same parameters, not running and untagged.
  virtual Action* clone() const = 0;

 protected:
  Action() = default;

  // Raw: the action manager keeps the node alive while the action runs.
  Node* target_ = nullptr;

 private:
  friend class ActionManager;

  int tag_ = INVALID_TAG;
  // Set while the action manager holds the action as a running top-level
  // action, on this node.
  bool managed_ = false;
  Node* managedOn_ = nullptr;
};

// An action with a known length in seconds.
class FiniteTimeAction : public Action {
 public:
  float duration() const { return duration_; }
  void setDuration(float seconds) { duration_ = seconds > 0 ? seconds : 0; }
  // An action playing this one backwards, or null (with a log line) when there is none.
  virtual FiniteTimeAction* reverse() const;
  FiniteTimeAction* clone() const override = 0;

 private:
  float duration_ = 0;
};

// An action that runs over its duration. The first step after a start counts
// its whole dt; a zero duration finishes at the first step with update(1).
class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  ActionInterval* reverse() const override;
  ActionInterval* clone() const override = 0;

 private:
  // Double, so that minutes of frame times add up without drift.
  double elapsed_ = 0;
  bool stepped_ = false;
};

// An action that does its whole effect at once, in update(1), at its first
// step (also when that step's dt is 0).
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }
  ActionInstant* reverse() const override;
  ActionInstant* clone() const override = 0;

 private:
  bool done_ = false;
};

}  // namespace engine
