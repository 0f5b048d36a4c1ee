/*
 * Fades a node's colour by interpolating each channel from the colour read at the start of a run.
 * TintTo aims at a fixed colour, TintBy at the start plus its signed offsets. Both compute from
 * start_ rather than from the current colour, so rounding to bytes does not add up over the steps.
 */
#include "engine/actions/Tint.h"

#include "engine/math/ByteLerp.h"
#include "engine/scene/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, const Color3B& color) {
  return createWith<TintTo>([&](TintTo& a) { return a.init(duration, color); });
}

bool TintTo::init(float duration, const Color3B& color) {
  setDuration(duration);
  end_ = color;
  return true;
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  target_->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t),
                     lerpByte(start_.b, end_.b, t)});
}

TintTo* TintTo::clone() const { return create(duration(), end_); }

TintBy* TintBy::create(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
  return createWith<TintBy>(
      [&](TintBy& a) { return a.init(duration, deltaRed, deltaGreen, deltaBlue); });
}

bool TintBy::init(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
  setDuration(duration);
  delta_[0] = deltaRed;
  delta_[1] = deltaGreen;
  delta_[2] = deltaBlue;
  return true;
}

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}

void TintBy::update(float t) {
  if (!target_) return;
  auto channel = [t](uint8_t from, int delta) {
    // The sum is an int and goes on as a float, so 200 + 100 aims at 300 rather than wrapping to
    // 44 as a byte would.
    return lerpByte(from, static_cast<float>(from + delta), t);
  };
  target_->setColor({channel(start_.r, delta_[0]), channel(start_.g, delta_[1]),
                     channel(start_.b, delta_[2])});
}

// Applies the opposite offsets to the colour found at its own start, which need not be where this
// action ended.
TintBy* TintBy::reverse() const { return create(duration(), -delta_[0], -delta_[1], -delta_[2]); }
TintBy* TintBy::clone() const { return create(duration(), delta_[0], delta_[1], delta_[2]); }

}  // namespace engine
