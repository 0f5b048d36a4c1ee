/*
 * Turns the elapsed fraction into a frame index and hands the sprite a frame only when that index
 * changes. startWithTarget resets the state of the run, and stop puts the saved frame back before
 * letting go of the sprite.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
  return createWith<Animate>([&](Animate& a) { return a.init(animation); });
}

bool Animate::init(Animation* animation) {
  if (!animation) {
    logWarning("Animate", "cannot play a null animation");
    return false;
  }
  animation_ = animation;
  setDuration(animation->duration());
  return true;
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  sprite_ = dynamic_cast<Sprite*>(target);
  shownIndex_ = -1;
  originalFrame_ = nullptr;
  if (!sprite_) {
    logWarning("Animate", "the target is not a sprite; nothing to animate");
    return;
  }
  // Saved before update shows anything; otherwise stop would restore a frame of the animation
  // itself.
  if (animation_->restoresOriginalFrame()) originalFrame_ = sprite_->displayFrame();
}

void Animate::stop() {
  if (sprite_ && originalFrame_) sprite_->setDisplayFrame(originalFrame_.get());
  originalFrame_ = nullptr;
  sprite_ = nullptr;
  ActionInterval::stop();
}

void Animate::update(float t) {
  const auto& frames = animation_->frames();
  if (!sprite_ || frames.empty()) return;
  const long count = static_cast<long>(frames.size());
  // At t = 1 the modulo below would wrap to frame 0, so the end picks the last frame directly.
  long index = count - 1;
  if (t < 1) {
    // With 4 frames and 2 loops, t = 0.625 gives 5, and 5 % 4 shows frame 1.
    const float shown = std::max(t, 0.0f) * static_cast<float>(count) * static_cast<float>(animation_->loops());
    index = static_cast<long>(std::floor(shown)) % count;
  }
  if (index == shownIndex_) return;
  shownIndex_ = index;
  sprite_->setDisplayFrame(frames[static_cast<size_t>(index)].get());
}

Animate* Animate::reverse() const {
  Animation* backwards = animation_->reversed();
  return backwards ? create(backwards) : nullptr;
}

}  // namespace engine
