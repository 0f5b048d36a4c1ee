// SDL events -> engine input: the mouse as touch 0, fingers as touches 1..15,
// SDL's synthetic copies dropped, the back and menu keys, and focus loss or
// minimising as one trip to the background with open touches cancelled.
#include <SDL_events.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/SdlInputMapper.h"

namespace {

using platform::InputEvent;
using Type = InputEvent::Type;

// The default which of 0 stands for a real mouse; passing SDL_TOUCH_MOUSEID turns the event into
// one that SDL made from a finger. Coordinates are window points with y down.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL reports finger positions as fractions of the window from 0 to 1, with y down, not as points.
// The device can be any id except SDL_MOUSE_TOUCHID, which marks a finger event made from the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A nonzero repeat marks the events SDL sends while a key is held down.
SDL_Event keyDown(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

SDL_Event windowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  return e;
}

// The mapper keeps its open touches and its background state from one feed to the next, so the
// order of calls within a test matters. gtest builds a new fixture for each test, so nothing
// carries over between tests.
class SdlInputMapperTest : public ::testing::Test {
 protected:
  // Starts from an empty vector on each call, so the result holds just what this one event
  // produced.
  std::vector<InputEvent> feed(const SDL_Event& event) {
    std::vector<InputEvent> out;
    mapper_.translate(event, mapping_, out);
    return out;
  }
  static void expectTouch(const InputEvent& e, Type type, int id, engine::Vec2 at) {
    EXPECT_EQ(e.type, type);
    EXPECT_EQ(e.touchId, id);
    EXPECT_NEAR(e.location.x, at.x, 1e-3);
    EXPECT_NEAR(e.location.y, at.y, 1e-3);
  }

  platform::SdlInputMapper mapper_;
  // The default 576 x 768 window on a 2x screen.
  platform::WindowMapping mapping_ = platform::WindowMapping::make({576, 768}, {1152, 1536});
};

// The window is 576 points wide for 768 design points, a factor of 4/3, and y is flipped. The
// press at (288, 384) becomes (384, 1024 - 512) = (384, 512), and the window's top-left corner
// becomes (0, 1024).
TEST_F(SdlInputMapperTest, LeftMouseButtonIsTouchZeroInDesignPoints) {
  auto began = feed(mouseButton(SDL_MOUSEBUTTONDOWN, 288, 384));
  ASSERT_EQ(began.size(), 1u);
  expectTouch(began[0], Type::TouchBegan, platform::MOUSE_TOUCH_ID, {384, 512});
  auto moved = feed(mouseMotion(0, 0));
  ASSERT_EQ(moved.size(), 1u);
  expectTouch(moved[0], Type::TouchMoved, 0, {0, 1024});
  auto ended = feed(mouseButton(SDL_MOUSEBUTTONUP, 576, 768));
  ASSERT_EQ(ended.size(), 1u);
  expectTouch(ended[0], Type::TouchEnded, 0, {768, 0});
}

// The order matters: the hover and the lone release come before any press, and the last press
// arrives while touch 0 is still open.
TEST_F(SdlInputMapperTest, MouseEventsThatAreNoTouchAreIgnored) {
  EXPECT_TRUE(feed(mouseMotion(10, 10)).empty()) << "hovering";
  EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)).empty());
  EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONUP, 10, 10)).empty()) << "a release without a press";
  ASSERT_EQ(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)).size(), 1u);
  EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)).empty()) << "a second press while down";
}

TEST_F(SdlInputMapperTest, EachContactArrivesOnceWhenSdlCopiesIt) {
  // A finger, and the mouse events SDL makes from it.
  auto down = feed(finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
  // SDL_TOUCH_MOUSEID in the which field is what sets these copies apart from a real mouse, whose
  // press at the same point would open touch 0.
  EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 288, 384, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());
  EXPECT_TRUE(feed(mouseMotion(300, 400, SDL_TOUCH_MOUSEID)).empty());
  EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONUP, 300, 400, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());
  ASSERT_EQ(down.size(), 1u);
  expectTouch(down[0], Type::TouchBegan, 1, {384, 512});

  // The mouse, and the finger events SDL can make from it.
  ASSERT_EQ(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0)).size(), 1u);
  EXPECT_TRUE(feed(finger(SDL_FINGERDOWN, 0, 0, 0, SDL_MOUSE_TOUCHID)).empty());
  EXPECT_TRUE(feed(finger(SDL_FINGERUP, 0, 0, 0, SDL_MOUSE_TOUCHID)).empty());
}

// Ids follow the contact and not SDL's finger number. Finger 1001 takes 1 and 1002 takes 2; once
// 1001 lifts, 1003 gets the freed 1 although 2 is still held. at(0) throws on an empty result, so
// a missing event fails the test instead of reading out of bounds.
TEST_F(SdlInputMapperTest, FingersGetTheirOwnIdsAndFreeThemOnRelease) {
  expectTouch(feed(finger(SDL_FINGERDOWN, 1001, 0, 0)).at(0), Type::TouchBegan, 1, {0, 1024});
  expectTouch(feed(finger(SDL_FINGERDOWN, 1002, 1, 1)).at(0), Type::TouchBegan, 2, {768, 0});
  // The fractions scale to the design size: 0.25 * 768 = 192, and with y flipped (1 - 0.75) * 1024
  // = 256.
  expectTouch(feed(finger(SDL_FINGERMOTION, 1002, 0.25f, 0.75f)).at(0), Type::TouchMoved, 2, {192, 256});
  expectTouch(feed(finger(SDL_FINGERUP, 1001, 0.5f, 0.5f)).at(0), Type::TouchEnded, 1, {384, 512});
  EXPECT_TRUE(feed(finger(SDL_FINGERMOTION, 1001, 0.5f, 0.5f)).empty()) << "released finger";
  EXPECT_TRUE(feed(finger(SDL_FINGERUP, 5555, 0.5f, 0.5f)).empty()) << "never went down";
  expectTouch(feed(finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f)).at(0), Type::TouchBegan, 1, {384, 512});
}

// One id is kept back for the mouse, so MAX_TOUCH_IDS - 1 fingers use up the rest. The next finger
// gets no id, and its release must stay silent too.
TEST_F(SdlInputMapperTest, FingersBeyondTheFollowedOnesAreIgnored) {
  for (int f = 0; f < platform::MAX_TOUCH_IDS - 1; ++f) {
    ASSERT_EQ(feed(finger(SDL_FINGERDOWN, 100 + f, 0.5f, 0.5f)).size(), 1u) << f;
  }
  EXPECT_TRUE(feed(finger(SDL_FINGERDOWN, 999, 0.5f, 0.5f)).empty());
  EXPECT_TRUE(feed(finger(SDL_FINGERUP, 999, 0.5f, 0.5f)).empty());
  EXPECT_EQ(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1)).size(), 1u) << "the mouse keeps its own id";
}

TEST_F(SdlInputMapperTest, BackAndMenuKeys) {
  // With both flags false the key must produce no event at all.
  struct Case { SDL_Keycode key; bool back, menu; };
  for (const Case c : {Case{SDLK_ESCAPE, true, false}, Case{SDLK_BACKSPACE, true, false},
                       Case{SDLK_AC_BACK, true, false}, Case{SDLK_F1, false, true}, Case{SDLK_MENU, false, true},
                       Case{SDLK_APPLICATION, false, true}, Case{SDLK_a, false, false},
                       Case{SDLK_RETURN, false, false}, Case{SDLK_F2, false, false}}) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    const auto out = feed(keyDown(c.key));
    ASSERT_EQ(out.size(), c.back || c.menu ? 1u : 0u);
    if (!out.empty()) {
      EXPECT_EQ(out[0].type, c.back ? Type::KeyBack : Type::KeyMenu);
    }
    // Holds for the mapped and the unmapped keys alike.
    EXPECT_TRUE(feed(keyDown(c.key, 1)).empty()) << "held keys repeat nothing";
  }
}

// Leaving cancels the open touches first and reports Background last, so a listener sees no touch
// still open when the app goes away. A window event carries no position, so the cancels repeat
// where each touch last was.
TEST_F(SdlInputMapperTest, FocusLossAndMinimisingAreOneTripToTheBackground) {
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 288, 384));
  feed(finger(SDL_FINGERDOWN, 9, 0.25f, 0.75f));
  auto away = feed(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  ASSERT_EQ(away.size(), 3u);
  expectTouch(away[0], Type::TouchCancelled, 0, {384, 512});
  expectTouch(away[1], Type::TouchCancelled, 1, {192, 256});
  EXPECT_EQ(away[2].type, Type::Background);
  EXPECT_TRUE(mapper_.inBackground());
  // Minimising after the focus loss is the same trip, so it adds no second Background.
  EXPECT_TRUE(feed(windowEvent(SDL_WINDOWEVENT_MINIMIZED)).empty());

  EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONUP, 288, 384)).empty()) << "the cancelled touch does not end";
  EXPECT_TRUE(feed(keyDown(SDLK_ESCAPE)).empty()) << "no input while away";
  // This press must not be remembered: the press after the return would otherwise count as a
  // second one and be dropped.
  EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 288, 384)).empty());

  auto back = feed(windowEvent(SDL_WINDOWEVENT_RESTORED));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].type, Type::Foreground);
  // RESTORED has already brought the app back, so gaining the focus afterwards reports nothing.
  EXPECT_TRUE(feed(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)).empty());
  EXPECT_EQ(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 288, 384)).size(), 1u) << "a fresh touch after the return";
}

// No touch is open, so entering the background gives a single event with no cancels before it.
TEST_F(SdlInputMapperTest, MobileLifecycleEventsAlsoCount) {
  SDL_Event e{};
  e.type = SDL_APP_DIDENTERBACKGROUND;
  ASSERT_EQ(feed(e).size(), 1u);
  e.type = SDL_APP_WILLENTERFOREGROUND;
  const auto out = feed(e);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, Type::Foreground);
}

}  // namespace
