// Runs its actions together; its duration is the longest of theirs. A shorter
// action is held at its end once it is over. Owns its actions. Engine thread only.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

class Spawn : public ActionInterval {
 public:
  // Null entries are skipped with a log line.
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);

  void refreshDuration() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  // Each action gets the same time; the longest ones get `t` as it is (so
  // eased overshoot reaches them), shorter ones finish at their own end.
  void update(float t) override;
  // The reversed actions together; null if one cannot be reversed.
  Spawn* reverse() const override;
  Spawn* clone() const override;

 private:
  struct Member {
    RefPtr<FiniteTimeAction> action;
    bool running = false;
    bool finished = false;
  };

  void layOut();

  std::vector<Member> members_;
};

}  // namespace engine
