// Runs another action faster or slower: each step passes dt × speed on. It is
// done when that action is. Owns the action. Engine thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

class Speed : public Action {
 public:
  static Speed* create(Action* action, float speed);
  bool init(Action* action, float speed);

  // Takes effect from the next step; negative values count as 0.
  void setSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }

  void refreshDuration() override { inner_->refreshDuration(); }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override { inner_->step(dt * speed_); }
  bool isDone() const override { return inner_->isDone(); }
  Speed* clone() const override;

 private:
  RefPtr<Action> inner_;
  float speed_ = 1;
};

}  // namespace engine
