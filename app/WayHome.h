// The way back to the title from wherever a player left the game, as the
// random player's end check (velmora --monkey) follows it: the next thing a
// player would tap (the button of an open dialog, the snapshot view's close
// button, the room's menu and then its home button, a game's back button),
// and whether the title is showing. Engine thread only.
#pragma once

#include <optional>

#include "engine/math/Geometry.h"

// The title scene is running and no scene change is under way.
bool titleShowing();
// Where to tap next, in window points; nothing during a scene change or
// while nothing on the way home can be tapped yet.
std::optional<engine::Vec2> nextTapHome();
