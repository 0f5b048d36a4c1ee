// A frame animation: sprite frames shown one after another, each for
// `delayPerUnit` seconds, the whole run `loops` times, and whether the sprite
// shows its previous frame again when the animation ends. Holds its frames;
// shared (not copied) by the Animate actions made from it. Engine thread only.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
 public:
  // Null frames are left out with a log line.
  static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                           unsigned loops = 1);
  bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

  const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
  float delayPerUnit() const { return delayPerUnit_; }
  unsigned loops() const { return loops_; }
  // Seconds for all loops.
  float duration() const;
  bool restoresOriginalFrame() const { return restoreOriginalFrame_; }
  void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

  // The same frames in reverse order, with the same timing and flag.
  Animation* reversed() const;

 private:
  std::vector<RefPtr<SpriteFrame>> frames_;
  float delayPerUnit_ = 0;
  unsigned loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

}  // namespace engine
