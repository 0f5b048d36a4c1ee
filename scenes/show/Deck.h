// Deck: stage 3 of the show, the ship's deck at night: a dolphin leaps from
// the sea (a skeleton animation) and fireworks burst in the sky for as long
// as the stage lives. Engine thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "scenes/show/ShowStage.h"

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
  engine::RefPtr<KQSkeletonAnimation> dolphin_;
  bool dolphinTried_ = false;
};
