// A random player for robustness runs (--monkey N): from a seed of its own it
// makes N gestures one after another: taps, most on something that takes
// touches, drags, two or three fingers at once, the back and menu keys, trips
// to the background and back; and it answers every yes/no question at
// random. The host asks it each frame for that frame's input, so a recorded
// monkey run replays as a script. After its gestures, when the game tells it
// the way, it checks that the game still answers: it taps its way back to the
// title (a dialog's button, the room's menu and home button with a yes to
// the question, a game's back button) and fails when the title never shows.
// Engine thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "platform/input/InputEvent.h"

namespace platform {

// What the game tells the random player about the way back to its title.
struct MonkeyHoming {
  // Whether the title is showing (and no scene change under way).
  std::function<bool()> atTitle;
  // Where a player would tap next on the way to the title; nothing while
  // there is nothing to tap (a scene change, a dialog still opening).
  std::function<std::optional<engine::Vec2>()> nextTap;
};

// One frame's input from the random player.
struct MonkeyInput {
  std::vector<InputEvent> events;
  std::vector<bool> answers;   // replies to queue for the next questions (true: yes)
  bool forgetAnswers = false;  // drop the replies queued before these
  void clear() {
    events.clear();
    answers.clear();
    forgetAnswers = false;
  }
};

class Monkey {
 public:
  // Looks for the way home (each may tap) before the game counts as no
  // longer answering, and the frames between two (a scene's fade, a
  // dialog's animation).
  static constexpr int MAX_HOMING_LOOKS = 20;
  static constexpr int HOMING_STEP_FRAMES = 60;

  // Finished: every gesture made, no way home to check.
  enum class Outcome { Playing, Finished, BackAtTitle, NotAnswering };

  // Without `homing` the run ends with its last gesture.
  Monkey(uint32_t seed, uint64_t gestures, MonkeyHoming homing = {});

  // Fills `input` (cleared first) with the input due before `frame`.
  void eventsFor(uint64_t frame, MonkeyInput& input);
  // Every gesture made and delivered, and the way home tried.
  bool done() const { return outcome_ != Outcome::Playing; }
  Outcome outcome() const { return outcome_; }
  uint64_t gesturesMade() const { return made_; }
  int homingTaps() const { return homingTaps_; }

 private:
  struct Timed {
    uint64_t frame;
    InputEvent event;
  };
  // Queues the events of one new gesture starting at `frame`.
  void plan(uint64_t frame, std::vector<bool>& answers);
  // After the gestures: one step on the way back to the title.
  void planHoming(uint64_t frame, MonkeyInput& input);
  void touch(uint64_t frame, InputEvent::Type type, int id, engine::Vec2 at);
  void plain(uint64_t frame, InputEvent::Type type);
  // A point inside something that takes touches (most of the time), else anywhere.
  engine::Vec2 target();
  engine::Vec2 anywhere();
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::mt19937 random_;
  uint64_t gestures_;
  uint64_t made_ = 0;
  uint64_t nextGestureFrame_ = 0;
  std::deque<Timed> pending_;  // in frame order
  std::vector<engine::Vec2> candidates_;
  MonkeyHoming homing_;
  Outcome outcome_ = Outcome::Playing;
  bool homingStarted_ = false;
  int homingLooks_ = 0;
  int homingTaps_ = 0;
};

}  // namespace platform
