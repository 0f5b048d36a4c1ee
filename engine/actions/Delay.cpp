/*
 * Sets a duration and nothing more; waiting has no direction, so reverse and clone build the same
 * action.
 */
#include "engine/actions/Delay.h"

namespace engine {

Delay* Delay::create(float seconds) {
  return createWith<Delay>([&](Delay& d) { return d.init(seconds); });
}

bool Delay::init(float seconds) {
  setDuration(seconds);
  return true;
}

Delay* Delay::reverse() const { return create(duration()); }
Delay* Delay::clone() const { return create(duration()); }

}  // namespace engine
