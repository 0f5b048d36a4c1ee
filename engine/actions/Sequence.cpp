/*
 * Maps the sequence's progress onto its parts. layOut() gives each part a start time,
 * startWithTarget() marks them idle, and update() walks them in order, taking each from IDLE
 * through RUNNING to FINISHED. A part is started only when its time comes, so it sees the node as
 * the earlier parts left it.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/Log.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createWith<Sequence>([&](Sequence& s) { return s.init(actions); });
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  parts_.clear();
  parts_.reserve(actions.size());
  for (FiniteTimeAction* action : actions) {
    if (!action) {
      logWarning("Sequence", "a null action was left out");
      continue;
    }
    parts_.push_back(Part{action});
  }
  layOut();
  return true;
}

void Sequence::layOut() {
  float total = 0;
  for (Part& part : parts_) {
    part.start = total;
    // Durations 1, 0 and 2 give starts 0, 1 and 1 and a total of 3.
    total += part.action->duration();
  }
  setDuration(total);
}

void Sequence::refreshDuration() {
  // The parts go first, since the starts and the total are built from their durations.
  for (Part& part : parts_) part.action->refreshDuration();
  layOut();
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (Part& part : parts_) part.state = State::IDLE;
}

void Sequence::stop() {
  for (Part& part : parts_) {
    if (part.state != State::RUNNING) continue;
    // Marked before the call, so a nested stop() passes over this part.
    part.state = State::FINISHED;
    part.action->stop();
  }
  ActionInterval::stop();
}

void Sequence::update(float t) {
  const float now = t * duration();
  for (size_t i = 0; i < parts_.size(); ++i) {
    Part& part = parts_[i];
    if (part.state == State::FINISHED) continue;
    // The first part also takes times before 0 (eased undershoot).
    if (i > 0 && now + TIME_EPSILON < part.start) return;
    FiniteTimeAction* action = part.action.get();
    if (part.state == State::IDLE) {
      part.state = State::RUNNING;
      action->startWithTarget(target_);
    }
    const float length = action->duration();
    // With parts of 1 and 2 s, t = 0.5 gives now = 1.5: the first part gets update(1) and stops,
    // the second gets 0.25. A zero length has to count as ended, or the division below would be by
    // 0.
    const bool ends = length == 0 || now + TIME_EPSILON >= part.start + length;
    // Calls below may stop this sequence (target_ cleared); `part` stays valid.
    action->update(ends ? 1.0f : (now - part.start) / length);
    if (!target_) return;
    if (!ends) return;
    part.state = State::FINISHED;
    action->stop();
    if (!target_) return;
  }
}

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  reversed.reserve(parts_.size());
  for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
    FiniteTimeAction* back = it->action->reverse();
    if (!back) return nullptr;
    reversed.push_back(back);
  }
  return create(reversed);
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  copies.reserve(parts_.size());
  for (const Part& part : parts_) copies.push_back(part.action->clone());
  return create(copies);
}

}  // namespace engine
