/*
 * Blends the opacity from the value found at the start to a fixed end. FadeIn and FadeOut reuse
 * this with ends of 255 and 0, and each reverses into the other.
 */
#include "engine/actions/Fade.h"

#include "engine/math/ByteLerp.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return createWith<FadeTo>([&](FadeTo& a) { return a.init(duration, opacity); });
}

bool FadeTo::init(float duration, uint8_t opacity) {
  setDuration(duration);
  end_ = opacity;
  return true;
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at each start, so a repeated run begins from the opacity the node has by then.
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}

FadeTo* FadeTo::clone() const { return create(duration(), end_); }

FadeIn* FadeIn::create(float duration) {
  return createWith<FadeIn>([&](FadeIn& a) { return a.init(duration, 255); });
}
void FadeIn::startWithTarget(Node* target) {
  FadeTo::startWithTarget(target);
  // Must follow the base start, which sets start_ to the current opacity.
  start_ = 0;
  target->setOpacity(0);  // transparent already in the frame it starts
}

FadeTo* FadeIn::reverse() const { return FadeOut::create(duration()); }
FadeIn* FadeIn::clone() const { return create(duration()); }

FadeOut* FadeOut::create(float duration) {
  return createWith<FadeOut>([&](FadeOut& a) { return a.init(duration, 0); });
}
// The reverse ends at 255, not at the earlier opacity: a node that faded out from 128 comes back
// fully opaque.
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration()); }
FadeOut* FadeOut::clone() const { return create(duration()); }

}  // namespace engine
