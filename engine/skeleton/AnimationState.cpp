/*
 * Steps animations along numbered tracks and poses a skeleton from them. Each frame, update moves
 * the clocks on and swaps in queued entries, then apply poses the tracks and records the time it
 * reached. The next update decides from that recorded time, so the two are meant to alternate.
 * Changes go through notify, which only queues them; deliver calls the listener once the tracks
 * are settled. Entries leaving a track pass through retire, which keeps one for makeEntry to
 * reuse.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

namespace {

const char* const TAG = "AnimationState";

// The entry's time for posing: a finished non-looping entry holds its end.
float poseTime(const TrackEntry& entry) {
  return !entry.loop && entry.time > entry.endTime ? entry.endTime : entry.time;
}

// Whole loops of an animation `end` seconds long played by `time`; an
// animation a tiny fraction of a second long saturates instead of overflowing.
int cycleCount(float time, float end) {
  // `end` must be above 0. With 2.5 s played of a 1 s animation this gives 2.
  const double cycles = std::floor(static_cast<double>(time) / end);
  return cycles >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                          : static_cast<int>(cycles);
}

}  // namespace

AnimationState::AnimationState(const AnimationStateData& data) : data_(&data) {
  events_.reserve(16);
  pending_.reserve(16);
}

const Animation* AnimationState::findAnimation(std::string_view name) const {
  const Animation* animation = data_->skeletonData().findAnimation(name);
  if (!animation) logError(TAG, "no animation named %.*s", static_cast<int>(name.size()), name.data());
  return animation;
}

std::unique_ptr<TrackEntry> AnimationState::makeEntry(int trackIndex, const Animation* animation, bool loop) {
  std::unique_ptr<TrackEntry> entry = spare_ ? std::move(spare_) : std::make_unique<TrackEntry>();
  *entry = TrackEntry();
  entry->animation = animation;
  entry->trackIndex = trackIndex;
  entry->loop = loop;
  entry->endTime = animation->duration();
  return entry;
}

void AnimationState::retire(std::unique_ptr<TrackEntry> entry) {
  if (!entry) return;
  // Resetting the links frees whatever still hangs on the entry, so the spare holds no chain. If a
  // spare is already kept, the entry is destroyed on return.
  entry->previous.reset();
  entry->next.reset();
  if (!spare_) spare_ = std::move(entry);
}

void AnimationState::ensureTrack(int trackIndex) {
  if (trackIndex >= trackCount()) tracks_.resize(static_cast<size_t>(trackIndex) + 1);
}

void AnimationState::update(float delta) {
  delta *= timeScale;
  for (int i = 0; i < trackCount(); ++i) {
    TrackEntry* entry = tracks_[i].get();
    if (!entry) continue;
    entry->time += delta * entry->timeScale;
    if (TrackEntry* previous = entry->previous.get()) {
      previous->time += delta * previous->timeScale;
      // The fade runs on the state's clock, unaffected by the entry's own timeScale.
      entry->mixTime += delta;
    }
    // Waiting for lastTime lets the outgoing entry's last frame (its final
    // events and completion) be applied before it is replaced.
    if (entry->next) {
      if (entry->lastTime >= entry->next->delay) {
        std::unique_ptr<TrackEntry> next = std::move(entry->next);
        // The overshoot carries over: with a delay of 1 and the old entry now at 1.04, the new one
        // starts at 0.04.
        next->time = entry->time - next->delay;
        setCurrent(i, std::move(next));
      }
    } else if (!entry->loop && entry->lastTime >= entry->endTime) {
      // Reached only with nothing queued; a finished entry that has a successor holds its end pose
      // until the delay has passed.
      endTrack(i);
    }
  }
  deliver();
}

void AnimationState::apply(Skeleton& skeleton) {
  for (const auto& entry : tracks_) {
    if (entry) applyTrack(skeleton, *entry);
  }
  // Delivered after the loop, since a listener that sets a new track resizes tracks_ and would
  // invalidate the iteration.
  deliver();
}

void AnimationState::applyTrack(Skeleton& skeleton, TrackEntry& entry) {
  events_.clear();
  const float time = poseTime(entry);
  float alpha = 1;
  if (TrackEntry* previous = entry.previous.get()) {
    const float previousTime = poseTime(*previous);
    // The outgoing pose goes down at full strength and the new one is mixed over it: 0.05 s into a
    // 0.2 s fade, alpha is 0.25. Passing null events keeps the outgoing entry from reporting its
    // keys.
    previous->animation->apply(skeleton, previousTime, previousTime, previous->loop, nullptr, 1);
    alpha = entry.mixDuration > 0 ? entry.mixTime / entry.mixDuration : 1;
    if (alpha >= 1) {
      alpha = 1;
      retire(std::move(entry.previous));
    }
  }
  entry.animation->apply(skeleton, entry.lastTime, time, entry.loop, &events_, alpha);
  for (const Event* event : events_) notify(entry, StateEventType::Event, event);

  const float end = entry.endTime;
  if (entry.loop) {
    if (end > 0) {
      const int cycles = cycleCount(entry.time, end);
      // Several loops passed in one apply give one notification: going from 0.9 to 3.2 in a 1 s
      // animation reports 3. The clamp turns the initial -1 into 0; otherwise the first apply
      // would report a completion with 0 cycles.
      const int before = cycleCount(std::max(entry.lastTime, 0.0f), end);
      if (cycles > before) notify(entry, StateEventType::Complete, nullptr, cycles);
    }
  } else if (entry.lastTime < end && entry.time >= end) {
    notify(entry, StateEventType::Complete, nullptr, 1);
  }
  // The raw time is kept, not the clamped one: a queued entry's delay may lie beyond the end, and
  // update would then never see it reached.
  entry.lastTime = entry.time;
}

TrackEntry* AnimationState::setAnimation(int trackIndex, std::string_view name, bool loop) {
  const Animation* animation = findAnimation(name);
  return animation ? setAnimation(trackIndex, animation, loop) : nullptr;
}

TrackEntry* AnimationState::setAnimation(int trackIndex, const Animation* animation, bool loop) {
  if (!animation || trackIndex < 0) {
    logError(TAG, "setAnimation needs an animation and a track >= 0");
    return nullptr;
  }
  ensureTrack(trackIndex);
  // Without a cross-fade the replaced entry ends first, and the new one reuses it.
  if (const TrackEntry* old = current(trackIndex); old && data_->getMix(old->animation, animation) <= 0) {
    endTrack(trackIndex);
  }
  setCurrent(trackIndex, makeEntry(trackIndex, animation, loop));
  deliver();
  // A listener run by deliver may have replaced or cleared the new entry, so the track is looked
  // up again and the result can be null.
  return current(trackIndex);
}

TrackEntry* AnimationState::addAnimation(int trackIndex, std::string_view name, bool loop, float delay) {
  const Animation* animation = findAnimation(name);
  return animation ? addAnimation(trackIndex, animation, loop, delay) : nullptr;
}

TrackEntry* AnimationState::addAnimation(int trackIndex, const Animation* animation, bool loop, float delay) {
  if (!animation || trackIndex < 0) {
    logError(TAG, "addAnimation needs an animation and a track >= 0");
    return nullptr;
  }
  ensureTrack(trackIndex);
  TrackEntry* last = tracks_[trackIndex].get();
  if (!last) return setAnimation(trackIndex, animation, loop);
  while (last->next) last = last->next.get();
  std::unique_ptr<TrackEntry> entry = makeEntry(trackIndex, animation, loop);
  // With a 2 s entry before it and a 0.2 s mix, a delay of 0 becomes 1.8 and -0.5 becomes 1.3.
  // Behind a looping entry this counts from the end of its first cycle.
  if (delay <= 0) delay += last->endTime - data_->getMix(last->animation, animation);
  entry->delay = delay;
  last->next = std::move(entry);
  return last->next.get();
}

void AnimationState::setCurrent(int trackIndex, std::unique_ptr<TrackEntry> entry) {
  std::unique_ptr<TrackEntry> old = std::move(tracks_[trackIndex]);
  if (old) {
    notify(*old, StateEventType::End);
    retire(std::move(old->next));  // entries queued behind the old one never start
    const float mix = data_->getMix(old->animation, entry->animation);
    if (mix > 0) {
      // A fade interrupted by a new one loses its older half, so the chain of outgoing entries
      // stays one deep.
      retire(std::move(old->previous));
      entry->mixTime = 0;
      entry->mixDuration = mix;
      entry->previous = std::move(old);
    }
  }
  tracks_[trackIndex] = std::move(entry);
  notify(*tracks_[trackIndex], StateEventType::Start);
  retire(std::move(old));
}

void AnimationState::endTrack(int trackIndex) {
  std::unique_ptr<TrackEntry> old = std::move(tracks_[trackIndex]);
  if (old) notify(*old, StateEventType::End);
  retire(std::move(old));
}

void AnimationState::clearTrack(int trackIndex) {
  if (trackIndex < 0 || trackIndex >= trackCount()) return;
  endTrack(trackIndex);
  deliver();
}

void AnimationState::clearTracks() {
  for (int i = 0; i < trackCount(); ++i) endTrack(i);
  deliver();
}

TrackEntry* AnimationState::current(int trackIndex) const {
  if (trackIndex < 0 || trackIndex >= trackCount()) return nullptr;
  return tracks_[trackIndex].get();
}

void AnimationState::notify(const TrackEntry& entry, StateEventType type, const Event* event, int loopCount) {
  if (!listener_.isSet()) return;
  // Copies what the listener needs, as the entry may be retired and reused before delivery.
  pending_.push_back({entry.trackIndex, type, entry.animation, event, loopCount});
}

void AnimationState::deliver() {
  if (delivering_) return;  // the outer delivery loop reaches what was queued meanwhile
  delivering_ = true;
  // Indexed, with the size read again each round, because a listener may append to pending_ and
  // reallocate it.
  for (size_t i = 0; i < pending_.size(); ++i) {
    const StateNotification notification = pending_[i];  // a copy: the listener may queue more
    listener_(notification);
  }
  pending_.clear();
  delivering_ = false;
}

}  // namespace engine::skeleton
