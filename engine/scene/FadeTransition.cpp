/*
 * Shows one of two scenes under a black layer, both chosen from the share of the duration that has
 * elapsed. advance() adds up time, getProgress() turns it into a value up to 1, and visit() picks
 * the scene and the black's opacity from that. Both scenes stay referenced until takeOutgoing()
 * and takeIncoming() move them out.
 */
#include "engine/scene/FadeTransition.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/TimeEpsilon.h"

namespace engine {

FadeTransition* FadeTransition::create(float duration, Scene* outgoing, Scene* incoming) {
  return createWith<FadeTransition>([&](FadeTransition& transition) {
    return transition.initWithScenes(duration, outgoing, incoming);
  });
}

bool FadeTransition::initWithScenes(float duration, Scene* outgoing, Scene* incoming) {
  // getProgress() divides by the duration, so it must be positive.
  if (!incoming || duration <= 0) return false;
  duration_ = duration;
  outgoing_ = outgoing;
  incoming_ = incoming;
  black_ = ColorLayer::create(Color4B(0, 0, 0, 0));
  return black_.get() != nullptr;
}

RefPtr<Scene> FadeTransition::takeOutgoing() { return std::exchange(outgoing_, nullptr); }
RefPtr<Scene> FadeTransition::takeIncoming() { return std::exchange(incoming_, nullptr); }

float FadeTransition::getProgress() const {
  // The epsilon keeps rounding in the summed frame steps from holding the fade just short of done.
  return std::min(1.0f, (elapsed_ + TIME_EPSILON) / duration_);
}

uint8_t FadeTransition::getBlackOpacity() const {
  const float t = getProgress();
  // Rises to 1 at the midpoint and falls back: t = 0.25 gives 0.5, an opacity of 128. It is full
  // black at t = 0.5, where visit() swaps the scenes, so the swap is not seen.
  const float black = t < 0.5f ? 2 * t : 2 - 2 * t;
  return static_cast<uint8_t>(std::lround(std::clamp(black, 0.0f, 1.0f) * 255));
}

void FadeTransition::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  Scene* shown = getProgress() < 0.5f ? outgoing_.get() : incoming_.get();
  if (shown) shown->visit(renderer, parentToWorld);
  black_->setOpacity(getBlackOpacity());
  black_->visit(renderer, parentToWorld);
}

}  // namespace engine
