// What drag and end handlers are told about a touch. The node reuses one
// event for every step; a handler must not keep it past its call.
#pragma once

#include <cstdint>

#include "engine/input/Touch.h"
#include "engine/math/Geometry.h"

struct KQTouchEvent {
  // Touch location in the parent's space; during a drag on an enabled axis,
  // the node's target position instead.
  engine::Vec2 position;
  engine::Vec2 offsetFromStart;         // parent space
  engine::Vec2 offsetFromStartInWorld;  // world space
  engine::Vec2 largestOffset;           // largest absolute world offset per axis
  engine::Vec2 offsetFromLast;          // world space, since the previous callback
  engine::Vec2 offsetFromTurn;          // world space, since the last change of direction
  int64_t duration = 0;                 // milliseconds since the touch began
  const engine::Touch* touch = nullptr;
};
