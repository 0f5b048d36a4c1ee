// An interval action that only waits: the plain pause inside sequences and
// the base of delays whose length is drawn per run. Engine thread only.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Delay : public ActionInterval {
 public:
  static Delay* create(float seconds);
  bool init(float seconds);
  Delay* reverse() const override;
  Delay* clone() const override;
};

}  // namespace engine
