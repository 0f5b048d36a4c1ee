/*
 * Plans random gestures as timed events and hands them out frame by frame. eventsFor plans the
 * next gesture once the queue is empty and the pause is over, then releases what is due; after the
 * last gesture the same queue carries the taps towards the title, until the outcome leaves
 * Playing. Random numbers all come from one generator through below, so adding, dropping or
 * reordering a draw changes the rest of a seed's run. The points also depend on which nodes take
 * touches at that moment.
 */
#include "platform/host/Monkey.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace platform {

namespace {
// Frames between the end of one gesture and the start of the next.
constexpr int MAX_PAUSE_FRAMES = 12;
constexpr int MAX_DRAG_FRAMES = 30;
// Seconds in the background before coming back.
constexpr int BACKGROUND_FRAMES = 40;
}  // namespace

Monkey::Monkey(uint32_t seed, uint64_t gestures, MonkeyHoming homing)
    : random_(seed), gestures_(gestures), homing_(std::move(homing)) {}

void Monkey::eventsFor(uint64_t frame, MonkeyInput& input) {
  input.clear();
  if (outcome_ == Outcome::Playing && frame >= nextGestureFrame_ && pending_.empty()) {
    if (made_ < gestures_) plan(frame, input.answers);
    else if (!homing_.atTitle || !homing_.nextTap) outcome_ = Outcome::Finished;
    else planHoming(frame, input);
  }
  // Anything at or before this frame goes out, so events are not lost if a frame number is
  // skipped. A gesture planned just above delivers its first event in the same call.
  while (!pending_.empty() && pending_.front().frame <= frame) {
    input.events.push_back(pending_.front().event);
    pending_.pop_front();
  }
}

void Monkey::planHoming(uint64_t frame, MonkeyInput& input) {
  // Set before the early returns below, so a look that finds nothing to tap also waits its full
  // step.
  nextGestureFrame_ = frame + HOMING_STEP_FRAMES;
  // The first look comes a step after the last gesture, once what it started
  // (a scene change, a dialog) has settled.
  if (!homingStarted_) {
    homingStarted_ = true;
    return;
  }
  if (homing_.atTitle()) {
    outcome_ = Outcome::BackAtTitle;
    return;
  }
  // Tested after atTitle, so a title reached by the tap of the twentieth look still counts. Looks
  // without a tap use up the limit as well.
  if (homingLooks_ == MAX_HOMING_LOOKS) {
    outcome_ = Outcome::NotAnswering;
    return;
  }
  ++homingLooks_;
  const std::optional<engine::Vec2> at = homing_.nextTap();
  if (!at) return;  // a scene change or a dialog's animation: look again later
  ++homingTaps_;
  // The question the tap may ask (going home) gets a yes, whatever the
  // gestures left queued.
  input.forgetAnswers = true;
  input.answers.push_back(true);
  touch(frame, InputEvent::Type::TouchBegan, 0, *at);
  touch(frame + 1, InputEvent::Type::TouchEnded, 0, *at);
}

void Monkey::touch(uint64_t frame, InputEvent::Type type, int id, engine::Vec2 at) {
  InputEvent e;
  e.type = type;
  e.touchId = id;
  e.location = at;
  pending_.push_back({frame, e});
}

void Monkey::plain(uint64_t frame, InputEvent::Type type) {
  InputEvent e;
  e.type = type;
  pending_.push_back({frame, e});
}

void Monkey::plan(uint64_t frame, std::vector<bool>& answers) {
  using Type = InputEvent::Type;
  ++made_;
  // A roll from 0 to 99: 55 in 100 are taps, 20 drags, 10 several fingers, 5 back, 3 menu, 3
  // background trips and 4 answers.
  const int kind = below(100);
  uint64_t end = frame;
  if (kind < 55) {  // a tap
    const engine::Vec2 at = target();
    touch(frame, Type::TouchBegan, 0, at);
    touch(frame + 1 + below(6), Type::TouchEnded, 0, at);
  } else if (kind < 75) {  // a drag, often from something touchable
    const engine::Vec2 from = target();
    const engine::Vec2 to = below(2) ? target() : anywhere();
    const int steps = 1 + below(MAX_DRAG_FRAMES);
    touch(frame, Type::TouchBegan, 0, from);
    for (int i = 1; i <= steps; ++i) {
      // At i == steps the fraction is 1, so the last move reaches `to` in the same frame as the
      // release.
      touch(frame + i, Type::TouchMoved, 0, from + (to - from) * (static_cast<float>(i) / steps));
    }
    touch(frame + steps, Type::TouchEnded, 0, to);
  } else if (kind < 85) {  // two or three fingers at once, lifted in turn
    // Ids start at 1, leaving 0 to the mouse. With three fingers the moves fall on frames +2, +3,
    // +4 and the releases on +4, +5, +6.
    const int fingers = 2 + below(2);
    std::vector<engine::Vec2> at;
    for (int f = 0; f < fingers; ++f) at.push_back(target());
    for (int f = 0; f < fingers; ++f) touch(frame, Type::TouchBegan, f + 1, at[f]);
    for (int f = 0; f < fingers; ++f) touch(frame + 2 + f, Type::TouchMoved, f + 1, at[f] + engine::Vec2(4, 4));
    for (int f = 0; f < fingers; ++f) touch(frame + 4 + f, Type::TouchEnded, f + 1, at[f] + engine::Vec2(4, 4));
  } else if (kind < 90) {
    plain(frame, Type::KeyBack);
  } else if (kind < 93) {
    plain(frame, Type::KeyMenu);
  } else if (kind < 96) {
    plain(frame, Type::Background);
    plain(frame + BACKGROUND_FRAMES, Type::Foreground);
  } else {
    answers.push_back(below(2) == 0);
  }
  // eventsFor takes from the front only, so the queue must be in frame order. The sort is stable
  // to keep a drag's last move ahead of its release.
  std::stable_sort(pending_.begin(), pending_.end(), [](const Timed& a, const Timed& b) { return a.frame < b.frame; });
  if (!pending_.empty()) end = pending_.back().frame;
  // An answer queues no event, so its end is its own frame. A gesture ending at frame 100 is
  // followed by one between 101 and 112.
  nextGestureFrame_ = end + 1 + static_cast<uint64_t>(below(MAX_PAUSE_FRAMES));
}

engine::Vec2 Monkey::anywhere() {
  const engine::Size window = engine::Director::shared().getWinSize();
  // The floor of 1 keeps the range given to below valid when the window has no size yet.
  return {static_cast<float>(below(std::max(1, static_cast<int>(window.width)))),
          static_cast<float>(below(std::max(1, static_cast<int>(window.height))))};
}

engine::Vec2 Monkey::target() {
  if (below(10) < 2) return anywhere();
  candidates_.clear();
  engine::Director::shared().getTouchDispatcher().forEachOwner([&](engine::Ref* owner) {
    auto* node = dynamic_cast<engine::Node*>(owner);
    // The parent is needed to turn the node's box into world coordinates, so an owner without one
    // is passed over.
    if (!node || !node->isVisible() || !node->isRunning() || !node->getParent()) return;
    const engine::Rect box = node->getBoundingBox();
    if (box.size.width <= 0 || box.size.height <= 0) return;
    candidates_.push_back(node->getParent()->convertToWorldSpace(box.center()));
  });
  if (candidates_.empty()) return anywhere();
  return candidates_[static_cast<size_t>(below(static_cast<int>(candidates_.size())))];
}

}  // namespace platform
