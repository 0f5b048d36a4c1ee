// What the host hands the engine between frames: one finger's phase at a
// design point, a key, or the application going to or coming back from the
// background. Produced by the SDL event mapper and by input scripts.
#pragma once

#include "engine/math/Geometry.h"

namespace platform {

struct InputEvent {
  enum class Type { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyBack, KeyMenu, Background, Foreground };
  Type type = Type::TouchBegan;
  int touchId = 0;         // touches only
  engine::Vec2 location;   // touches only, design points

  bool isTouch() const { return type <= Type::TouchCancelled; }
};

// The touch id of the mouse; real fingers get ids from 1 up.
constexpr int MOUSE_TOUCH_ID = 0;
// Fingers followed at once, the mouse included.
constexpr int MAX_TOUCH_IDS = 16;

}  // namespace platform
