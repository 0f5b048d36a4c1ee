// Cross-fade durations between pairs of animations of one SkeletonData, shared
// by the AnimationStates that play it. Set up before playing; read-only after.
#pragma once

#include <map>
#include <string_view>
#include <utility>

namespace engine::skeleton {

class Animation;
class SkeletonData;

class AnimationStateData {
 public:
  explicit AnimationStateData(const SkeletonData& data) : data_(&data) {}

  const SkeletonData& skeletonData() const { return *data_; }
  // False (with a log line) when either animation is unknown.
  bool setMix(std::string_view from, std::string_view to, float duration);
  void setMix(const Animation* from, const Animation* to, float duration);
  // The pair's duration, else the default mix.
  float getMix(const Animation* from, const Animation* to) const;

  float defaultMix = 0;

 private:
  const SkeletonData* data_;
  std::map<std::pair<const Animation*, const Animation*>, float> mixes_;
};

}  // namespace engine::skeleton
