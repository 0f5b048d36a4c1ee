// KQSpriteAni: a touchable sprite that plays a frame animation built from
// numbered picture files (prefix + number + ".png").
#pragma once

#include "engine/actions/Animation.h"
#include "toolkit/KQSprite.h"

namespace engine {
class FiniteTimeAction;
}

class KQSpriteAni : public KQSprite {
 public:
  // The tag of the running animation action.
  static constexpr int ANIMATION_TAG = 1331;

  static KQSpriteAni* create(const std::string& file);

  // Builds the animation from `count` files prefix + (first + i) in `digits`
  // digits; missing files are skipped, and with none left nothing plays.
  void initAni(const std::string& prefix, int count, float secondsPerFrame, unsigned loops, bool restoreAtEnd,
               int first, int digits);
  void playAni(bool forever, bool restoreFirst, bool reverse);
  void playAni(engine::FiniteTimeAction* action, bool restoreFirst);
  void stopAni(bool restore);
  // Shows the sprite's own picture again.
  void restoreToOriginalFrame();
  engine::Animation* getAnimation() const { return animation_.get(); }

 private:
  engine::RefPtr<engine::Animation> animation_;
};
