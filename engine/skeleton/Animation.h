// Animations and their timelines: keyed values over time for bones (rotate,
// translate, scale), slots (attachment, colour), events and draw order, with
// linear, stepped or Bezier curves between keys. Part of SkeletonData (owned
// and shared read-only); applying one changes only the Skeleton passed in.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::skeleton {

class Skeleton;
struct EventData;

// One keyed event of an animation, with its values (the event's defaults
// where the key gave none).
struct Event {
  const EventData* data = nullptr;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

// Events fired while applying are appended here (capacity is kept between frames).
using EventList = std::vector<const Event*>;

// The easing of each segment between two keys.
class Curves {
 public:
  void resize(int segments) { curves_.resize(segments); }
  void setStepped(int segment) { curves_[segment].kind = Kind::Stepped; }
  // Control points of a cubic from (0, 0) to (1, 1); x values are clamped to [0, 1].
  void setBezier(int segment, float cx1, float cy1, float cx2, float cy2);
  // Maps the linear progress through a segment to its eased progress.
  float apply(int segment, float percent) const;

 private:
  enum class Kind { Linear, Stepped, Bezier };
  struct Curve {
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
  };
  std::vector<Curve> curves_;
};

class Timeline {
 public:
  virtual ~Timeline() = default;
  // Applies the pose at `time`, mixed into the current pose by `alpha`;
  // `lastTime` is the time of the previous application (for event keys).
  virtual void apply(Skeleton& skeleton, float lastTime, float time, EventList* events, float alpha) const = 0;
  virtual float lastKeyTime() const = 0;
};

// Keys of `VALUES` floats each, stored as [time, values...] per key.
class KeyedTimeline : public Timeline {
 public:
  KeyedTimeline(int target, int values, int keyCount);
  int target() const { return target_; }
  int keyCount() const { return static_cast<int>(keys_.size()) / stride_; }
  void setKey(int key, float time, const float* values);
  Curves& curves() { return curves_; }
  float lastKeyTime() const override;

 protected:
  // Writes the eased value at `time` into `out`; false before the first key.
  bool sample(float time, float* out) const;
  // Like sample, but the first value is an angle that turns the short way.
  bool sampleAngle(float time, float* out) const;

 private:
  bool locate(float time, int& key, float& percent) const;
  int target_;
  int stride_;
  std::vector<float> keys_;
  Curves curves_;
};

class RotateTimeline : public KeyedTimeline {
 public:
  RotateTimeline(int bone, int keyCount) : KeyedTimeline(bone, 1, keyCount) {}
  void apply(Skeleton& skeleton, float lastTime, float time, EventList* events, float alpha) const override;
};

class TranslateTimeline : public KeyedTimeline {
 public:
  TranslateTimeline(int bone, int keyCount) : KeyedTimeline(bone, 2, keyCount) {}
  void apply(Skeleton& skeleton, float lastTime, float time, EventList* events, float alpha) const override;
};

// Keyed values multiply the bone's setup scale.
class ScaleTimeline : public KeyedTimeline {
 public:
  ScaleTimeline(int bone, int keyCount) : KeyedTimeline(bone, 2, keyCount) {}
  void apply(Skeleton& skeleton, float lastTime, float time, EventList* events, float alpha) const override;
};

class ColorTimeline : public KeyedTimeline {
 public:
  ColorTimeline(int slot, int keyCount) : KeyedTimeline(slot, 4, keyCount) {}
  void apply(Skeleton& skeleton, float lastTime, float time, EventList* events, float alpha) const override;
};

// Switches a slot's attachment by name ("" for none); not mixed.
class AttachmentTimeline : public Timeline {
 public:
  explicit AttachmentTimeline(int slot) : slot_(slot) {}
  void addKey(float time, std::string name);
  void apply(Skeleton& skeleton, float lastTime, float time, EventList* events, float alpha) const override;
  float lastKeyTime() const override { return times_.empty() ? 0 : times_.back(); }

 private:
  int slot_;
  std::vector<float> times_;
  std::vector<std::string> names_;
};

// Reports the events keyed in (lastTime, time]; when time has wrapped round
// (lastTime > time) also those after lastTime.
class EventTimeline : public Timeline {
 public:
  void addEvent(Event event);  // in time order
  void apply(Skeleton& skeleton, float lastTime, float time, EventList* events, float alpha) const override;
  float lastKeyTime() const override { return events_.empty() ? 0 : events_.back().time; }

 private:
  void collect(float after, float upTo, EventList& events) const;
  std::vector<Event> events_;
};

// Each key holds a full draw order (slot indices), or none for the setup order.
class DrawOrderTimeline : public Timeline {
 public:
  void addKey(float time, std::vector<int> order);
  void apply(Skeleton& skeleton, float lastTime, float time, EventList* events, float alpha) const override;
  float lastKeyTime() const override { return times_.empty() ? 0 : times_.back(); }

 private:
  std::vector<float> times_;
  std::vector<std::vector<int>> orders_;
};

class Animation {
 public:
  Animation(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}
  const std::string& name() const { return name_; }
  float duration() const { return duration_; }
  void addTimeline(std::unique_ptr<Timeline> timeline) { timelines_.push_back(std::move(timeline)); }
  size_t timelineCount() const { return timelines_.size(); }

  // Poses the skeleton at `time` (wrapped into the duration when looping),
  // mixed in by `alpha`; `events` may be null.
  void apply(Skeleton& skeleton, float lastTime, float time, bool loop, EventList* events, float alpha) const;

 private:
  std::string name_;
  float duration_;
  std::vector<std::unique_ptr<Timeline>> timelines_;
};

}  // namespace engine::skeleton
