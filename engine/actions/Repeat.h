// Repetition of one action: a given number of times (a finite action whose
// duration is times × the action's), or forever. Each round starts the action
// afresh on the node; rounds that end within one step all run in that step.
// Owns its action. Engine thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  bool init(FiniteTimeAction* action, unsigned times);

  void refreshDuration() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Repeat* reverse() const override;
  Repeat* clone() const override;

 private:
  void beginRound();

  RefPtr<FiniteTimeAction> inner_;
  unsigned times_ = 1;
  unsigned roundsDone_ = 0;
  bool innerRunning_ = false;
};

// Never done. Before each round after the first, the action's duration is
// drawn again (refreshDuration), so a random delay inside differs per round.
// A round that takes no time runs once per step.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(FiniteTimeAction* action);
  bool init(FiniteTimeAction* action);

  void refreshDuration() override { inner_->refreshDuration(); }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  RepeatForever* clone() const override;

 private:
  RefPtr<FiniteTimeAction> inner_;
  double elapsed_ = 0;  // within the current round
  bool innerRunning_ = false;
};

}  // namespace engine
