// Runs its actions one after another; its duration is the sum of theirs.
// Actions that end (or take no time) within one step all run in that step,
// in order. Owns its actions. Engine thread only.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

class Sequence : public ActionInterval {
 public:
  // Null entries are skipped with a log line.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);

  void refreshDuration() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  // Earlier actions are finished (update(1), stop) before later ones start;
  // a time before an action's start leaves it alone.
  void update(float t) override;
  // The reversed actions in reverse order; null if one cannot be reversed.
  Sequence* reverse() const override;
  Sequence* clone() const override;

 private:
  enum class State { IDLE, RUNNING, FINISHED };
  struct Part {
    RefPtr<FiniteTimeAction> action;
    float start = 0;  // seconds from the sequence's start
    State state = State::IDLE;
  };

  // Places each part after the previous one and sets the total duration.
  void layOut();

  std::vector<Part> parts_;
};

}  // namespace engine
