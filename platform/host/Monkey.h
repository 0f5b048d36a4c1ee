// A random player for robustness runs (--monkey N): from a seed of its own it
// makes N gestures one after another: taps, most on something that takes
// touches, drags, two or three fingers at once, the back and menu keys, trips
// to the background and back; and it answers every yes/no question at
// random. The host asks it each frame for that frame's input, so a recorded
// monkey run replays as a script. Engine thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "platform/input/InputEvent.h"

namespace platform {

class Monkey {
 public:
  Monkey(uint32_t seed, uint64_t gestures);

  // Appends the events due before `frame`, and the replies to queue for the
  // next questions (true: yes).
  void eventsFor(uint64_t frame, std::vector<InputEvent>& events, std::vector<bool>& answers);
  // Every gesture made and delivered.
  bool done() const { return made_ >= gestures_ && pending_.empty(); }
  uint64_t gesturesMade() const { return made_; }

 private:
  struct Timed {
    uint64_t frame;
    InputEvent event;
  };
  // Queues the events of one new gesture starting at `frame`.
  void plan(uint64_t frame, std::vector<bool>& answers);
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
};

}  // namespace platform
