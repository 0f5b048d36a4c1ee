// Skeleton JSON read against an empty atlas, then posed and animated.
#include <string_view>

#include "FuzzSupport.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietEngine();
  static const auto atlas = engine::skeleton::Atlas::createFromText("", "");
  if (!atlas) return 0;
  const engine::skeleton::SkeletonJson reader(*atlas);
  const auto skeletonData = reader.readText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!skeletonData) return 0;
  engine::skeleton::Skeleton skeleton(*skeletonData);
  engine::skeleton::AnimationStateData mixes(*skeletonData);
  engine::skeleton::AnimationState state(mixes);
  for (const auto& animation : skeletonData->animations) {
    state.setAnimation(0, animation.get(), true);
    state.update(0.5f);
    state.apply(skeleton);
    skeleton.updateWorldTransform();
  }
  return 0;
}
