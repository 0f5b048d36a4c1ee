/*
 * Stores mix durations in a map keyed by animation pointers and falls back to defaultMix for pairs
 * without an entry; names are resolved to pointers first.
 */
#include "engine/skeleton/AnimationStateData.h"

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

bool AnimationStateData::setMix(std::string_view from, std::string_view to, float duration) {
  const Animation* fromAnimation = data_->findAnimation(from);
  const Animation* toAnimation = data_->findAnimation(to);
  if (!fromAnimation || !toAnimation) {
    const std::string_view missing = fromAnimation ? to : from;
    logError("AnimationState", "no animation named %.*s to mix", static_cast<int>(missing.size()), missing.data());
    return false;
  }
  setMix(fromAnimation, toAnimation, duration);
  return true;
}

void AnimationStateData::setMix(const Animation* from, const Animation* to, float duration) {
  // The key is ordered, so walk to run and run to walk are set separately; a stored 0 still
  // overrides defaultMix.
  mixes_[{from, to}] = duration;
}

float AnimationStateData::getMix(const Animation* from, const Animation* to) const {
  auto it = mixes_.find({from, to});
  return it == mixes_.end() ? defaultMix : it->second;
}

}  // namespace engine::skeleton
