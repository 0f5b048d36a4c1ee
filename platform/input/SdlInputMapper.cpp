/*
 * Sorts SDL events by type into mouse, finger, key and background handling, which append zero or
 * more engine events to the caller's vector. Mouse and fingers share one contact table indexed by
 * touch id: a slot's down flag decides whether a move or release counts, and its last design point
 * is where a cancel is reported. Going to the background cancels the held contacts first, and
 * until the return mouse, finger and key input is dropped, so a touch that began ends once.
 */
#include "platform/input/SdlInputMapper.h"

#include <SDL_touch.h>

namespace platform {
namespace {

InputEvent touchEvent(InputEvent::Type type, int id, engine::Vec2 location) {
  InputEvent e;
  e.type = type;
  e.touchId = id;
  e.location = location;
  return e;
}

InputEvent plainEvent(InputEvent::Type type) {
  InputEvent e;
  e.type = type;
  return e;
}

}  // namespace

void SdlInputMapper::translate(const SDL_Event& event, const WindowMapping& mapping, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      mouse(event, mapping, out);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(event, mapping, out);
      break;
    case SDL_KEYDOWN:
      key(event.key, out);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          setBackground(true, out);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          setBackground(false, out);
          break;
        default:
          break;
      }
      break;
    case SDL_APP_DIDENTERBACKGROUND:
      setBackground(true, out);
      break;
    case SDL_APP_WILLENTERFOREGROUND:
      setBackground(false, out);
      break;
    default:
      break;
  }
}

void SdlInputMapper::mouse(const SDL_Event& event, const WindowMapping& mapping, std::vector<InputEvent>& out) {
  // SDL repeats every finger as a mouse event; the finger itself is handled.
  const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
  if (which == SDL_TOUCH_MOUSEID || background_) return;
  Contact& mouse = contacts_[MOUSE_TOUCH_ID];
  if (event.type == SDL_MOUSEMOTION) {
    // Hovering is not a touch: without a held left button there is nothing to move.
    if (!mouse.down) return;
    mouse.last = mapping.windowToDesign(engine::Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
    out.push_back(touchEvent(InputEvent::Type::TouchMoved, MOUSE_TOUCH_ID, mouse.last));
    return;
  }
  if (event.button.button != SDL_BUTTON_LEFT) return;
  const engine::Vec2 at =
      mapping.windowToDesign(engine::Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
  // If the background cancelled a drag, down is already false, so the button release that arrives
  // after the return matches it and adds no second end.
  const bool press = event.type == SDL_MOUSEBUTTONDOWN;
  if (press == mouse.down) return;  // a release without a press (or the reverse) is stale
  mouse.down = press;
  mouse.last = at;
  out.push_back(touchEvent(press ? InputEvent::Type::TouchBegan : InputEvent::Type::TouchEnded, MOUSE_TOUCH_ID, at));
}

// Finds the touch id a finger holds, or -1. The down test matters because a lifted finger's id
// stays in its slot; the search skips slot 0, whose finger field the mouse code never sets.
int SdlInputMapper::contactOf(SDL_FingerID finger) const {
  for (int id = MOUSE_TOUCH_ID + 1; id < MAX_TOUCH_IDS; ++id) {
    if (contacts_[id].down && contacts_[id].finger == finger) return id;
  }
  return -1;
}

// Gives a new finger the lowest free touch id, kept until it lifts. With 1 and 2 held, lifting the
// first frees 1 for the next finger while the second stays 2. A position of (0.5, 0.25) in a 768
// by 1024 point window is the window point (384, 256) before the design mapping.
void SdlInputMapper::finger(const SDL_Event& event, const WindowMapping& mapping, std::vector<InputEvent>& out) {
  const SDL_TouchFingerEvent& f = event.tfinger;
  // SDL can repeat the mouse as a finger; the mouse itself is handled.
  if (f.touchId == SDL_MOUSE_TOUCHID || background_) return;
  // Finger positions are fractions of the window.
  const engine::Vec2 at = mapping.windowToDesign(
      engine::Vec2(f.x * mapping.windowPoints.width, f.y * mapping.windowPoints.height));
  int id = contactOf(f.fingerId);
  if (event.type == SDL_FINGERDOWN) {
    if (id >= 0) return;  // already down
    for (int free = MOUSE_TOUCH_ID + 1; free < MAX_TOUCH_IDS && id < 0; ++free) {
      if (!contacts_[free].down) id = free;
    }
    // Without a slot, this finger's later moves and release are ignored too, even if an id frees
    // up meanwhile.
    if (id < 0) return;  // more fingers than followed
    contacts_[id] = Contact{true, f.fingerId, at};
    out.push_back(touchEvent(InputEvent::Type::TouchBegan, id, at));
    return;
  }
  if (id < 0) return;  // a finger we never saw go down
  contacts_[id].last = at;
  if (event.type == SDL_FINGERMOTION) {
    out.push_back(touchEvent(InputEvent::Type::TouchMoved, id, at));
  } else {
    contacts_[id].down = false;
    out.push_back(touchEvent(InputEvent::Type::TouchEnded, id, at));
  }
}

// A held key reports once: repeats are dropped, and translate routes no key releases here.
void SdlInputMapper::key(const SDL_KeyboardEvent& event, std::vector<InputEvent>& out) {
  if (event.repeat || background_) return;
  switch (event.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      out.push_back(plainEvent(InputEvent::Type::KeyBack));
      break;
    case SDLK_F1:
    case SDLK_MENU:
    case SDLK_APPLICATION:
      out.push_back(plainEvent(InputEvent::Type::KeyMenu));
      break;
    default:
      break;
  }
}

void SdlInputMapper::setBackground(bool background, std::vector<InputEvent>& out) {
  if (background == background_) return;  // minimising also loses focus: report once
  // Runs before the Background event is appended, so the receiver sees its touches end before the
  // app leaves.
  if (background) cancelTouches(out);
  background_ = background;
  out.push_back(plainEvent(background ? InputEvent::Type::Background : InputEvent::Type::Foreground));
}

void SdlInputMapper::cancelTouches(std::vector<InputEvent>& out) {
  for (int id = 0; id < MAX_TOUCH_IDS; ++id) {
    if (!contacts_[id].down) continue;
    contacts_[id].down = false;
    out.push_back(touchEvent(InputEvent::Type::TouchCancelled, id, contacts_[id].last));
  }
}

}  // namespace platform
