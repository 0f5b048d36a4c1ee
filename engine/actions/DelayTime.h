// An interval action that only waits: the plain pause inside sequences and
// the base of delays whose length is drawn per run (such a subclass draws in
// refreshDuration, which runs before every start). Engine thread only.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float seconds);
  bool init(float seconds);
  DelayTime* reverse() const override;
  DelayTime* clone() const override;
};

}  // namespace engine
