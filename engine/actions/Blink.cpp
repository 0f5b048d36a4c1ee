/*
 * Cuts the run into equal slices, each hidden in its first half. stop restores the visibility that
 * startWithTarget saved.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, unsigned times) {
  return createWith<Blink>([&](Blink& a) { return a.init(duration, times); });
}

bool Blink::init(float duration, unsigned times) {
  setDuration(duration);
  times_ = times;
  return true;
}

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  wasVisible_ = target->isVisible();
}

void Blink::stop() {
  if (target_) target_->setVisible(wasVisible_);
  ActionInterval::stop();
}

void Blink::update(float t) {
  if (!target_ || times_ == 0) return;
  const float slice = 1.0f / static_cast<float>(times_);
  // With 2 times a slice is 0.5, so t = 0.6 leaves 0.1, below 0.25, and hides the node.
  target_->setVisible(t >= 1 || std::fmod(t, slice) >= slice / 2);
}

Blink* Blink::clone() const { return create(duration(), times_); }

}  // namespace engine
