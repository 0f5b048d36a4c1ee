// Turns SDL events into engine input: the left mouse button as touch 0, real
// fingers as touches 1..15, the back keys (Escape, Backspace, AC Back) and
// menu keys (F1, Menu, Application), and focus loss / minimising as the
// background. Mouse events that SDL synthesises from fingers (and fingers it
// synthesises from the mouse) are dropped, so each contact arrives once.
// Owned by the host; engine thread.
#pragma once

#include <SDL_events.h>

#include <array>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/WindowMapping.h"

namespace platform {

class SdlInputMapper {
 public:
  // Appends what `event` means to `out` (nothing for unrelated events).
  void translate(const SDL_Event& event, const WindowMapping& mapping, std::vector<InputEvent>& out);
  // Ends every touch still down with a cancel (used when the app leaves the
  // foreground, and by script playback taking over).
  void cancelTouches(std::vector<InputEvent>& out);
  bool inBackground() const { return background_; }

 private:
  struct Contact {
    bool down = false;
    SDL_FingerID finger = 0;
    engine::Vec2 last;
  };
  void mouse(const SDL_Event& event, const WindowMapping& mapping, std::vector<InputEvent>& out);
  void finger(const SDL_Event& event, const WindowMapping& mapping, std::vector<InputEvent>& out);
  void key(const SDL_KeyboardEvent& event, std::vector<InputEvent>& out);
  void setBackground(bool background, std::vector<InputEvent>& out);
  int contactOf(SDL_FingerID finger) const;

  std::array<Contact, MAX_TOUCH_IDS> contacts_{};  // index = touch id; 0 is the mouse
  bool background_ = false;
};

}  // namespace platform
