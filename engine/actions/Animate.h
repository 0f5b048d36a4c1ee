// Plays an Animation on a sprite: frame i of n shows from i/n of each loop
// on; the last frame shows at the end. When the animation says so, the
// sprite gets back the frame it showed before, when the action ends or is
// stopped. On a node that is not a sprite it does nothing (logged once per
// start). Engine thread only.
#pragma once

#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  bool init(Animation* animation);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  // Plays the frames in reverse order.
  Animate* reverse() const override;
  Animate* clone() const override { return create(animation_.get()); }

 private:
  RefPtr<Animation> animation_;
  Sprite* sprite_ = nullptr;  // the target as a sprite, while running
  RefPtr<SpriteFrame> originalFrame_;
  long shownIndex_ = -1;
};

}  // namespace engine
