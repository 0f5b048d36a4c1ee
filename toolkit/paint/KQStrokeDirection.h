// The direction of a stroke step in degrees, [0, 360): what the pen turns
// its stamps by and what the stroke smoothing compares corners with.
#pragma once

#include "engine/math/Geometry.h"
#include "toolkit/KQUtils.h"

inline float strokeDirectionDegrees(engine::Vec2 from, engine::Vec2 to) {
  return KQUtils::radianToDegree(KQUtils::twoPointRadianNormal(to, from));
}
