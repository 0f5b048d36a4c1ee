/*
 * Only holds a duration. Reversing a wait changes nothing, so reverse and clone both create one of
 * equal length.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float seconds) {
  return createWith<DelayTime>([&](DelayTime& d) { return d.init(seconds); });
}

bool DelayTime::init(float seconds) {
  setDuration(seconds);
  return true;
}

DelayTime* DelayTime::reverse() const { return create(duration()); }
DelayTime* DelayTime::clone() const { return create(duration()); }

}  // namespace engine
