/*
 * Stores the frames that are not null and derives the total time and a reversed copy from them. A
 * frame that was left out therefore takes no time.
 */
#include "engine/actions/Animation.h"

#include "engine/base/Log.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops) {
  return createWith<Animation>([&](Animation& a) { return a.init(frames, delayPerUnit, loops); });
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
  frames_.clear();
  frames_.reserve(frames.size());
  for (SpriteFrame* frame : frames) {
    if (frame) {
      frames_.emplace_back(frame);
    } else {
      logWarning("Animation", "a null frame was left out");
    }
  }
  // A negative or NaN delay fails the comparison and becomes 0.
  delayPerUnit_ = delayPerUnit > 0 ? delayPerUnit : 0;
  loops_ = loops;
  return true;
}

float Animation::duration() const {
  // 5 frames of 0.1 s over 2 loops take 1 s; no frames or no loops give 0.
  return static_cast<float>(frames_.size()) * delayPerUnit_ * static_cast<float>(loops_);
}

Animation* Animation::reversed() const {
  std::vector<SpriteFrame*> backwards;
  backwards.reserve(frames_.size());
  for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) backwards.push_back(it->get());
  Animation* copy = create(backwards, delayPerUnit_, loops_);
  // create does not take this flag, so it has to be carried over separately.
  if (copy) copy->setRestoreOriginalFrame(restoreOriginalFrame_);
  return copy;
}

}  // namespace engine
