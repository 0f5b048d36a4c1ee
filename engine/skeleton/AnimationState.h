// Plays animations of one SkeletonData on numbered tracks: each track has a
// current entry and a queue behind it; a new entry cross-fades from the one it
// replaces when the AnimationStateData gives the pair a mix duration. Higher
// tracks are applied over lower ones. Engine thread.
//
// Notifications (start, end, complete, event) go to one listener. They are
// delivered after the state has finished changing, so a listener may set,
// add or clear entries, even the one it is told about. It must not destroy
// the state itself (an owner that might be released from a listener keeps
// itself alive while it updates).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Handler.h"
#include "engine/skeleton/Animation.h"

namespace engine::skeleton {

class AnimationStateData;
class Skeleton;

// One animation on a track. Owned by the state; a pointer stays valid until
// the entry ends (is replaced, cleared, or finishes without a successor) and
// its cross-fade, if any, is over.
struct TrackEntry {
  const Animation* animation = nullptr;
  int trackIndex = 0;
  bool loop = false;
  float delay = 0;      // queued: starts once the entry before it has played this long
  float time = 0;       // seconds played
  float lastTime = -1;  // time at the last apply (-1 before the first)
  float endTime = 0;    // the animation's duration
  float timeScale = 1;
  float mixTime = 0, mixDuration = 0;  // cross-fade from `previous`
  std::unique_ptr<TrackEntry> previous;
  std::unique_ptr<TrackEntry> next;
};

enum class StateEventType { Start, End, Complete, Event };

struct StateNotification {
  int trackIndex = 0;
  StateEventType type = StateEventType::Start;
  const Animation* animation = nullptr;  // the entry's animation
  const Event* event = nullptr;          // for Event only
  int loopCount = 0;                     // for Complete: cycles played so far
};

using StateListener = Handler<void(const StateNotification&)>;

class AnimationState {
 public:
  // `data` must outlive the state.
  explicit AnimationState(const AnimationStateData& data);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const AnimationStateData& data() const { return *data_; }

  // Advances every track by `delta` seconds (times the time scales), starts
  // queued entries whose delay has passed and ends finished non-looping ones.
  void update(float delta);
  // Poses the skeleton from every track and reports keyed events and completions.
  void apply(Skeleton& skeleton);

  // Replaces the track's entries with the animation; null (with a log line,
  // nothing changed) for an unknown name. Returns the track's current entry.
  TrackEntry* setAnimation(int trackIndex, std::string_view name, bool loop);
  TrackEntry* setAnimation(int trackIndex, const Animation* animation, bool loop);
  // Queues the animation after the track's last entry, `delay` seconds after
  // that entry starts; a delay <= 0 counts from the end of that entry, less the
  // mix. On an empty track it starts at once.
  TrackEntry* addAnimation(int trackIndex, std::string_view name, bool loop, float delay);
  TrackEntry* addAnimation(int trackIndex, const Animation* animation, bool loop, float delay);
  void clearTrack(int trackIndex);
  void clearTracks();

  // Null for an empty or unknown track.
  TrackEntry* current(int trackIndex) const;
  // Tracks ever used (empty ones included).
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  void setListener(StateListener listener) { listener_ = std::move(listener); }

  float timeScale = 1;

 private:
  const Animation* findAnimation(std::string_view name) const;
  // A new entry, made from the spare one when there is one.
  std::unique_ptr<TrackEntry> makeEntry(int trackIndex, const Animation* animation, bool loop);
  // Lets go of an entry that has left its track, keeping one as the spare.
  void retire(std::unique_ptr<TrackEntry> entry);
  void ensureTrack(int trackIndex);
  void setCurrent(int trackIndex, std::unique_ptr<TrackEntry> entry);
  void endTrack(int trackIndex);
  void applyTrack(Skeleton& skeleton, TrackEntry& entry);
  void notify(const TrackEntry& entry, StateEventType type, const Event* event = nullptr, int loopCount = 0);
  void deliver();

  const AnimationStateData* data_;
  std::vector<std::unique_ptr<TrackEntry>> tracks_;
  StateListener listener_;
  // Reused every frame, so steady playing does not allocate.
  EventList events_;
  std::vector<StateNotification> pending_;
  // An entry that left its track, kept so that playing an animation again
  // (a leap replayed every few seconds) does not allocate.
  std::unique_ptr<TrackEntry> spare_;
  bool delivering_ = false;
};

}  // namespace engine::skeleton
