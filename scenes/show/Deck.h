// Deck: stage 3 of the show, the ship's deck at night: a dolphin leaps from
// the sea (a skeleton animation) and fireworks burst in the sky for as long
// as the stage lives. Engine thread only.
#pragma once

#include <array>

#include "engine/base/RefPtr.h"
#include "scenes/show/ShowStage.h"

namespace engine {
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
  // The next burst of the pool, made on first use and restarted after that,
  // so a running deck reads no particle file and builds no system.
  engine::ParticleSystem* takeBurst();

  engine::RefPtr<KQSkeletonAnimation> dolphin_;
  bool dolphinTried_ = false;
  std::array<engine::RefPtr<engine::ParticleSystem>, FIREWORKS_POOL> bursts_;
  size_t nextBurst_ = 0;
  bool fireworksMissing_ = false;
};
