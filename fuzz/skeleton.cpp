// Skeleton JSON read against a one-page atlas, then posed and animated.
#include <string_view>

#include "FuzzSupport.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {
// An atlas needs a page; its regions are those of the chain fixture. An
// attachment naming another region is skipped, as for any atlas that lacks it.
constexpr std::string_view kAtlas =
    "fuzz.png\nsize: 64, 32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "head\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n"
    "arm\n  rotate: true\n  xy: 16, 0\n  size: 8, 16\n  orig: 8, 16\n  offset: 0, 0\n  index: -1\n"
    "body\n  rotate: false\n  xy: 32, 16\n  size: 12, 8\n  orig: 16, 10\n  offset: 2, 1\n  index: -1\n";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startInput();
  static const auto atlas = engine::skeleton::Atlas::createFromText(kAtlas, "");
  // Without its atlas the target would test nothing: fail loudly instead.
  if (!atlas) __builtin_trap();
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
