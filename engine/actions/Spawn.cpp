/*
 * Runs its members side by side on one progress value. Members are started not in
 * startWithTarget() but in the first update() after it; the shorter ones are finished by update()
 * too, while the longest stay running until stop() ends them. A member's two flags tell update()
 * what to start or skip, and stop() what still needs stopping.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return createWith<Spawn>([&](Spawn& s) { return s.init(actions); });
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  members_.clear();
  members_.reserve(actions.size());
  for (FiniteTimeAction* action : actions) {
    if (!action) {
      logWarning("Spawn", "a null action was left out");
      continue;
    }
    members_.push_back(Member{action});
  }
  layOut();
  return true;
}

void Spawn::layOut() {
  float longest = 0;
  for (const Member& member : members_) longest = std::max(longest, member.action->duration());
  setDuration(longest);
}

void Spawn::refreshDuration() {
  for (Member& member : members_) member.action->refreshDuration();
  layOut();
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (Member& member : members_) {
    member.running = false;
    member.finished = false;
  }
}

void Spawn::stop() {
  for (Member& member : members_) {
    if (!member.running) continue;
    // Cleared first, so a nested stop() does not stop the member again.
    member.running = false;
    member.action->stop();
  }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const float total = duration();
  for (Member& member : members_) {
    if (member.finished) continue;
    FiniteTimeAction* action = member.action.get();
    if (!member.running) {
      member.running = true;
      action->startWithTarget(target_);
      if (!target_) return;
    }
    const float length = action->duration();
    // Members of zero length are kept out even when the total is 0, so that they get update(1) and
    // finish below.
    if (length + TIME_EPSILON >= total && length > 0) {
      action->update(t);  // a longest member: stopped with the spawn
      if (!target_) return;
      continue;
    }
    // With total 4 and length 1, t = 0.125 gives 0.5, and t = 0.25 gives 1, which finishes the
    // member.
    const float local = length > 0 ? t * total / length : 1.0f;
    if (local + TIME_EPSILON < 1) {
      action->update(local);
      if (!target_) return;
      continue;
    }
    action->update(1);
    if (!target_) return;
    member.running = false;
    member.finished = true;
    action->stop();
    if (!target_) return;
  }
}

Spawn* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  reversed.reserve(members_.size());
  // The reversed members all start at once, so a shorter one runs at the beginning of the reversed
  // spawn, not at its end.
  for (const Member& member : members_) {
    FiniteTimeAction* back = member.action->reverse();
    if (!back) return nullptr;
    reversed.push_back(back);
  }
  return create(reversed);
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  copies.reserve(members_.size());
  for (const Member& member : members_) copies.push_back(member.action->clone());
  return create(copies);
}

}  // namespace engine
