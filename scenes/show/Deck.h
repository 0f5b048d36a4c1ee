// Deck: stage 3 of the show, the ship's deck at night: a dolphin leaps from
// the sea (a skeleton animation) and fireworks burst in the sky for as long
// as the stage lives. The bursts, their lifetimes and the timers of both
// chains are made once as the stage appears and run again after that, so a
// running deck allocates nothing for them. Engine thread only.
#pragma once

#include <array>
#include <vector>

#include "engine/base/RefPtr.h"
#include "scenes/show/ShowStage.h"
#include "toolkit/KQInstantActions.h"

namespace engine {
class Action;
class ParticleSystem;
}  // namespace engine
class KQSkeletonAnimation;

class Deck : public ShowStage {
 public:
  static constexpr const char* LAYOUT_FILE = "show/deck/deck_1.json";
  static constexpr const char* DOLPHIN_SKELETON = "show/deck/dolphinJump/dolphinJump/skeleton.json";
  static constexpr const char* DOLPHIN_ATLAS = "show/deck/dolphinJump/dolphinJump/skeleton.atlas";
  static constexpr const char* DOLPHIN_ANIMATION = "animation";
  static constexpr const char* FIREWORKS_FILE = "particles/yanhua.plist";
  // Behind the princess, in front of the sea.
  static constexpr int EFFECTS_Z_ORDER = 2;
  static constexpr float FIREWORKS_LIFE = 1;
  // Bursts live 1 s and start at least 0.3 s apart: four are ever shown at once.
  static constexpr size_t FIREWORKS_POOL = 4;
  // Timers running at once: each chain's next one, and the one whose call is
  // starting it. The leaps run in two chains, the bursts in one.
  static constexpr size_t LEAP_TIMERS = 3;
  static constexpr size_t BURST_TIMERS = 2;

  // One leap (the first call makes the dolphin), then the next one's timer.
  void skeletonAnimationDolphin();
  // A leap 10 to 13 s from now.
  void newSkeletonAnimationDolphin();
  // One burst, then the next one's timer.
  void initParticles();
  // A burst 0.3 to 3 s from now.
  void newFireworksParticle();

  KQSkeletonAnimation* getDolphin() const { return dolphin_.get(); }

  Deck();
  ~Deck() override;

 protected:
  const char* layoutFile() const override { return LAYOUT_FILE; }
  void onStageAppeared() override;

 private:
  // One timer of a chain: a random wait, an optional fixed wait, the call.
  struct Timer {
    engine::RefPtr<KQActionDelayTimeRandom> wait;
    engine::RefPtr<engine::Action> action;
  };
  struct Chain {
    float minimum, maximum;  // the random wait's range, seconds
    float fixedWait;         // after the random wait, seconds (0: none)
    void (Deck::*call)();
    std::vector<Timer> timers;
  };
  struct Burst {
    engine::RefPtr<engine::ParticleSystem> system;
    engine::RefPtr<engine::Action> life;  // removes the burst after FIREWORKS_LIFE
  };

  void buildChain(Chain& chain, size_t timers);
  Timer makeTimer(const Chain& chain);
  // Runs an idle timer of the chain; a timer is made only if all of them run.
  void runChain(Chain& chain);
  // The pool of bursts; empty (logged) when the fireworks cannot be read.
  void buildBursts();
  // The next burst of the pool, restarted; null without fireworks.
  Burst* takeBurst();

  engine::RefPtr<KQSkeletonAnimation> dolphin_;
  bool dolphinTried_ = false;
  Chain leaps_{4, 7, 6, &Deck::skeletonAnimationDolphin, {}};
  Chain burstTimers_{0.3f, 3, 0, &Deck::initParticles, {}};
  std::array<Burst, FIREWORKS_POOL> bursts_;
  size_t nextBurst_ = 0;
};
