/*
 * Drives a stage's repeating effects with timers that keep themselves going: a timer's call plays
 * a leap or a burst and then runs another timer of the same chain. The timers and the particle
 * systems are prepared before the first effect and reused, a timer getting a new random wait as it
 * is run. A burst leaves the layout when its time is up and waits in the pool for its next turn.
 * An effect that cannot be loaded is left out while its chain keeps going.
 */
#include "scenes/show/Deck.h"

#include <algorithm>
#include <string>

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
// Made once: the sound keys are longer than a string holds without the heap.
const std::string kDivingEffect = "show_deck_diving";
const std::string kFireworksEffect = "show_deck_fireworks";

}  // namespace

Deck::Deck() = default;
Deck::~Deck() = default;

void Deck::onStageAppeared() {
  buildBursts();
  buildChain(leaps_, LEAP_TIMERS);
  buildChain(burstTimers_, BURST_TIMERS);
  skeletonAnimationDolphin();
  // A second, independent chain of leaps: the dolphin leaps about twice as often.
  newSkeletonAnimationDolphin();
  newFireworksParticle();
}

void Deck::skeletonAnimationDolphin() {
  // One attempt is made to load the skeleton; after a failure later calls skip the leap and its
  // sound but still set the next timer.
  if (!dolphinTried_) {
    dolphinTried_ = true;
    dolphin_ = KQSkeletonAnimation::createWithFile(DOLPHIN_SKELETON, DOLPHIN_ATLAS, 1);
    if (dolphin_) {
      if (dolphin_->getSkeleton()) dolphin_->getSkeleton()->setSlotsToSetupPose();
      dolphin_->setScale(kDolphinScale);
      dolphin_->playAnimation(DOLPHIN_ANIMATION, false, 0);
      dolphin_->setPosition(kDolphinPoint);
      layout_->addChild(dolphin_.get(), EFFECTS_Z_ORDER);
      KQUtils::playEffect(kDivingEffect);
    } else {
      engine::logWarning("Deck", "the dolphin skeleton cannot be read; no dolphin on the deck");
    }
  } else if (dolphin_) {
    KQUtils::playEffect(kDivingEffect);
    dolphin_->playAnimation(DOLPHIN_ANIMATION, false, 0);
  }
  newSkeletonAnimationDolphin();
}

void Deck::newSkeletonAnimationDolphin() { runChain(leaps_); }

void Deck::newFireworksParticle() { runChain(burstTimers_); }

void Deck::buildChain(Chain& chain, size_t timers) {
  chain.timers.reserve(timers);
  while (chain.timers.size() < timers) chain.timers.push_back(makeTimer(chain));
}

// The timer keeps its own reference to the wait, so runChain can change the range inside the
// finished sequence. For leaps the parts add up to 4 to 7 random seconds plus 6 fixed, 10 to 13 in
// total.
Deck::Timer Deck::makeTimer(const Chain& chain) {
  Timer timer;
  // An empty range draws no random number: the wait is drawn when the timer runs.
  timer.wait = KQActionDelayTimeRandom::create(0, 0);
  std::vector<engine::FiniteTimeAction*> parts{timer.wait.get()};
  if (chain.fixedWait > 0) parts.push_back(engine::DelayTime::create(chain.fixedWait));
  parts.push_back(engine::CallFunc::create(this, chain.call));
  timer.action = engine::Sequence::create(parts);
  return timer;
}

void Deck::runChain(Chain& chain) {
  auto idle = std::find_if(chain.timers.begin(), chain.timers.end(),
                           [](const Timer& timer) { return !timer.action->isRunning(); });
  if (idle == chain.timers.end()) idle = chain.timers.insert(chain.timers.end(), makeTimer(chain));
  // Arming draws a wait, as making a new timer did; its start draws the wait it runs.
  idle->wait->init(chain.minimum, chain.maximum);
  runAction(idle->action.get());
}

void Deck::buildBursts() {
  for (Burst& burst : bursts_) {
    burst.system = engine::ParticleSystem::create(FIREWORKS_FILE);
    if (!burst.system) {
      // Drops the systems already made, so that testing the first entry in takeBurst is enough to
      // know whether there is a pool.
      bursts_ = {};
      engine::logWarning("Deck", "the fireworks cannot be read; no fireworks on the deck");
      return;
    }
    // The removal does no cleanup and the pool holds a reference, so the system survives to be
    // shown again.
    burst.life =
        engine::Sequence::create({engine::DelayTime::create(FIREWORKS_LIFE), engine::RemoveSelf::create(false)});
    // Its update timer refers to it weakly from its first burst on.
    burst.system->prepareWeakReferences();
  }
}

Deck::Burst* Deck::takeBurst() {
  if (!bursts_[0].system) return nullptr;
  Burst& burst = bursts_[nextBurst_];
  // Turns go 0, 1, 2, 3, 0, so the burst taken is the one started longest ago.
  nextBurst_ = (nextBurst_ + 1) % FIREWORKS_POOL;
  // The burst is detached before reuse: a node cannot be added while it has a parent, and a
  // leftover removal would cut the new burst short.
  burst.system->stopAllActions();
  burst.system->removeFromParent(false);
  burst.system->resetSystem();
  return &burst;
}

void Deck::initParticles() {
  KQUtils::playEffect(kFireworksEffect);
  if (Burst* burst = takeBurst()) {
    const engine::Director& director = engine::Director::shared();
    // A draw of 60 moves the burst 20 left, to x 180 with a zero origin; a draw of 0 moves it 40
    // right, to 240.
    const float x = director.getVisibleOrigin().x + 200 + static_cast<float>(40 - KQUtils::randomInt(80));
    const float y = director.getWinSize().height - 100 + static_cast<float>(40 - KQUtils::randomInt(90));
    burst->system->setAnchorPoint({0.5f, 0.5f});
    burst->system->setPosition(x, y);
    layout_->addChild(burst->system.get(), EFFECTS_Z_ORDER);
    burst->system->runAction(burst->life.get());
  }
  newFireworksParticle();
}
