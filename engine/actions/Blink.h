// Blinks a node: `times` rounds of hidden then shown over the duration. At
// the end (or when stopped) the node gets back the visibility it had at the
// start. Engine thread only.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, unsigned times);
  bool init(float duration, unsigned times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Blink* reverse() const override { return clone(); }
  Blink* clone() const override;

 private:
  unsigned times_ = 1;
  bool wasVisible_ = true;
};

}  // namespace engine
