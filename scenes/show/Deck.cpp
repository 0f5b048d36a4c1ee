#include "scenes/show/Deck.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "toolkit/KQInstantActions.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"
#include "toolkit/skeleton/KQSkeletonAnimation.h"

namespace {

constexpr engine::Vec2 kDolphinPoint{300, 500};
constexpr float kDolphinScale = 1.5f;

}  // namespace

Deck::Deck() = default;
Deck::~Deck() = default;

void Deck::onStageAppeared() {
  skeletonAnimationDolphin();
  // A second, independent chain of leaps: the dolphin leaps about twice as often.
  newSkeletonAnimationDolphin();
  newFireworksParticle();
}

void Deck::skeletonAnimationDolphin() {
  if (!dolphinTried_) {
    dolphinTried_ = true;
    dolphin_ = KQSkeletonAnimation::createWithFile(DOLPHIN_SKELETON, DOLPHIN_ATLAS, 1);
    if (dolphin_) {
      if (dolphin_->getSkeleton()) dolphin_->getSkeleton()->setSlotsToSetupPose();
      dolphin_->setScale(kDolphinScale);
      dolphin_->playAnimation(DOLPHIN_ANIMATION, false, 0);
      dolphin_->setPosition(kDolphinPoint);
      layout_->addChild(dolphin_.get(), EFFECTS_Z_ORDER);
      KQUtils::playEffect("show_deck_diving");
    } else {
      engine::logWarning("Deck", "the dolphin skeleton cannot be read; no dolphin on the deck");
    }
  } else if (dolphin_) {
    KQUtils::playEffect("show_deck_diving");
    dolphin_->playAnimation(DOLPHIN_ANIMATION, false, 0);
  }
  newSkeletonAnimationDolphin();
}

void Deck::newSkeletonAnimationDolphin() {
  runAction(engine::Sequence::create({
      KQActionDelayTimeRandom::create(4, 7),
      engine::DelayTime::create(6),
      engine::CallFunc::create(this, &Deck::skeletonAnimationDolphin),
  }));
}

void Deck::newFireworksParticle() {
  runAction(engine::Sequence::create({
      KQActionDelayTimeRandom::create(0.3f, 3),
      engine::CallFunc::create(this, &Deck::initParticles),
  }));
}

engine::ParticleSystem* Deck::takeBurst() {
  if (fireworksMissing_) return nullptr;
  engine::RefPtr<engine::ParticleSystem>& burst = bursts_[nextBurst_];
  nextBurst_ = (nextBurst_ + 1) % FIREWORKS_POOL;
  if (!burst) burst = engine::ParticleSystem::create(FIREWORKS_FILE);
  if (!burst) {
    fireworksMissing_ = true;
    engine::logWarning("Deck", "the fireworks cannot be read; no fireworks on the deck");
    return nullptr;
  }
  burst->stopAllActions();
  burst->removeFromParent(false);
  burst->resetSystem();
  return burst.get();
}

void Deck::initParticles() {
  KQUtils::playEffect("show_deck_fireworks");
  if (engine::ParticleSystem* burst = takeBurst()) {
    const engine::Director& director = engine::Director::shared();
    const float x = director.getVisibleOrigin().x + 200 + static_cast<float>(40 - KQUtils::randomInt(80));
    const float y = director.getWinSize().height - 100 + static_cast<float>(40 - KQUtils::randomInt(90));
    burst->setAnchorPoint({0.5f, 0.5f});
    burst->setPosition(x, y);
    layout_->addChild(burst, EFFECTS_Z_ORDER);
    burst->runAction(
        engine::Sequence::create({engine::DelayTime::create(FIREWORKS_LIFE), engine::RemoveSelf::create(false)}));
  }
  newFireworksParticle();
}
