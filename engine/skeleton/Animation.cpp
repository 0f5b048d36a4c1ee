/*
 * Samples timelines at a given time and writes the result into a Skeleton's bones, slots and draw
 * order. Animation::apply() wraps the times for looping, then runs each timeline; keyed ones use
 * locate() to find the key and eased fraction, then interpolate in sample() or sampleAngle(). Bone
 * and colour values move from their current value toward the keyed one by alpha, while attachments
 * and draw order switch at once and events are gathered into a list. Lookups depend on keys being
 * stored in time order.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

namespace {

// Bisection steps when solving a Bezier curve's x for its parameter: enough
// for float precision, and a fixed count keeps the result deterministic.
constexpr int kBezierSteps = 24;

float cubic(float p1, float p2, float t) {
  const float u = 1 - t;
  return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

// The angle in (-180, 180] equivalent to `degrees`.
float wrapDegrees(float degrees) {
  // fmod leaves a value strictly between -360 and 360, so one turn is enough: 270 becomes -90, and
  // -540 becomes -180, then 180.
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

}  // namespace

void Curves::setBezier(int segment, float cx1, float cy1, float cx2, float cy2) {
  Curve& curve = curves_[segment];
  curve.kind = Kind::Bezier;
  // Only x is clamped, which the search in apply() needs; y may leave 0 to 1, so a value can
  // overshoot its key.
  curve.cx1 = std::clamp(cx1, 0.0f, 1.0f);
  curve.cy1 = cy1;
  curve.cx2 = std::clamp(cx2, 0.0f, 1.0f);
  curve.cy2 = cy2;
}

float Curves::apply(int segment, float percent) const {
  const Curve& curve = curves_[segment];
  switch (curve.kind) {
    case Kind::Linear:
      return percent;
    case Kind::Stepped:
      return 0;
    case Kind::Bezier:
      break;
  }
  // x(t) rises monotonically on [0, 1] because both control x values are in [0, 1].
  float low = 0, high = 1;
  // Each step halves the range around the t whose x equals percent; the y at that t is the eased
  // fraction.
  for (int i = 0; i < kBezierSteps; ++i) {
    const float middle = (low + high) / 2;
    if (cubic(curve.cx1, curve.cx2, middle) < percent) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return cubic(curve.cy1, curve.cy2, (low + high) / 2);
}

// Each key is stored as its time followed by its values: 4 keys of 2 values take 12 floats, with
// the last time at index 9. Curves lie between keys, hence one fewer.
KeyedTimeline::KeyedTimeline(int target, int values, int keyCount)
    : target_(target), stride_(values + 1), keys_(static_cast<size_t>(keyCount) * (values + 1)) {
  curves_.resize(std::max(keyCount - 1, 0));
}

void KeyedTimeline::setKey(int key, float time, const float* values) {
  float* entry = &keys_[static_cast<size_t>(key) * stride_];
  entry[0] = time;
  std::copy(values, values + stride_ - 1, entry + 1);
}

float KeyedTimeline::lastKeyTime() const { return keys_.empty() ? 0 : keys_[keys_.size() - stride_]; }

bool KeyedTimeline::locate(float time, int& key, float& percent) const {
  const int count = keyCount();
  if (count == 0 || time < keys_[0]) return false;
  if (time >= keys_[static_cast<size_t>(count - 1) * stride_]) {
    key = count - 1;
    percent = 0;
    return true;
  }
  // The last key at or before `time`.
  int low = 0, high = count - 1;
  // Keeps key low at or before time and key high after it, so the loop ends on neighbours. With
  // keys at 1 and 3, time 2.5 gives 0.75 before easing.
  while (high - low > 1) {
    const int middle = (low + high) / 2;
    if (keys_[static_cast<size_t>(middle) * stride_] <= time) {
      low = middle;
    } else {
      high = middle;
    }
  }
  const float start = keys_[static_cast<size_t>(low) * stride_];
  const float end = keys_[static_cast<size_t>(low + 1) * stride_];
  key = low;
  percent = curves_.apply(low, end > start ? (time - start) / (end - start) : 0);
  return true;
}

bool KeyedTimeline::sample(float time, float* out) const {
  int key;
  float percent;
  if (!locate(time, key, percent)) return false;
  const float* from = &keys_[static_cast<size_t>(key) * stride_ + 1];
  const int values = stride_ - 1;
  if (key == keyCount() - 1) {
    std::copy(from, from + values, out);
    return true;
  }
  const float* to = from + stride_;
  for (int i = 0; i < values; ++i) out[i] = from[i] + (to[i] - from[i]) * percent;
  return true;
}

// Turns the short way: from 350 to 10 is +20 degrees, so halfway gives 360. The result itself is
// not wrapped.
bool KeyedTimeline::sampleAngle(float time, float* out) const {
  int key;
  float percent;
  if (!locate(time, key, percent)) return false;
  const float from = keys_[static_cast<size_t>(key) * stride_ + 1];
  if (key == keyCount() - 1) {
    *out = from;
    return true;
  }
  const float to = keys_[static_cast<size_t>(key + 1) * stride_ + 1];
  *out = from + wrapDegrees(to - from) * percent;
  return true;
}

void RotateTimeline::apply(Skeleton& skeleton, float, float time, EventList*, float alpha) const {
  float angle;
  if (!sampleAngle(time, &angle)) return;
  Bone& bone = skeleton.bones()[target()];
  // The key is an offset from the bone's data. A bone at 170 heading for -170 with alpha 0.5 turns
  // +10 to 180, not back through 0.
  bone.rotation += wrapDegrees(bone.data().rotation + angle - bone.rotation) * alpha;
}

void TranslateTimeline::apply(Skeleton& skeleton, float, float time, EventList*, float alpha) const {
  float value[2];
  if (!sample(time, value)) return;
  Bone& bone = skeleton.bones()[target()];
  bone.x += (bone.data().x + value[0] - bone.x) * alpha;
  bone.y += (bone.data().y + value[1] - bone.y) * alpha;
}

void ScaleTimeline::apply(Skeleton& skeleton, float, float time, EventList*, float alpha) const {
  float value[2];
  if (!sample(time, value)) return;
  Bone& bone = skeleton.bones()[target()];
  // Scale keys multiply the data's scale: data 2, key 1.5 and current 1 aim for 3, and alpha 0.5
  // gives 2.
  bone.scaleX += (bone.data().scaleX * value[0] - bone.scaleX) * alpha;
  bone.scaleY += (bone.data().scaleY * value[1] - bone.scaleY) * alpha;
}

void ColorTimeline::apply(Skeleton& skeleton, float, float time, EventList*, float alpha) const {
  float value[4];
  if (!sample(time, value)) return;
  Slot& slot = skeleton.slots()[target()];
  slot.r += (value[0] - slot.r) * alpha;
  slot.g += (value[1] - slot.g) * alpha;
  slot.b += (value[2] - slot.b) * alpha;
  slot.a += (value[3] - slot.a) * alpha;
}

void AttachmentTimeline::addKey(float time, std::string name) {
  times_.push_back(time);
  names_.push_back(std::move(name));
}

void AttachmentTimeline::apply(Skeleton& skeleton, float, float time, EventList*, float) const {
  if (times_.empty() || time < times_.front()) return;
  // upper_bound finds the first key later than time, and the one before it is in force: with keys
  // at 0, 1, 2, time 1 picks key 1.
  const size_t key = std::upper_bound(times_.begin(), times_.end(), time) - times_.begin() - 1;
  const std::string& name = names_[key];
  skeleton.slots()[slot_].setAttachment(name.empty() ? nullptr : skeleton.getAttachment(slot_, name));
}

void EventTimeline::addEvent(Event event) { events_.push_back(std::move(event)); }

// Takes events in (after, upTo], so successive calls do not repeat one on the boundary. The list
// receives pointers into events_, which adding an event can invalidate.
void EventTimeline::collect(float after, float upTo, EventList& events) const {
  for (const Event& event : events_) {
    if (event.time > upTo) break;
    if (event.time > after) events.push_back(&event);
  }
}

void EventTimeline::apply(Skeleton&, float lastTime, float time, EventList* events, float) const {
  if (!events) return;
  if (lastTime > time) {
    // Wrapped round a loop: the rest of the old cycle, then the new one from its start.
    collect(lastTime, FLT_MAX, *events);
    // Below 0, so that an event at time 0 is included.
    lastTime = -1;
  }
  collect(lastTime, time, *events);
}

void DrawOrderTimeline::addKey(float time, std::vector<int> order) {
  times_.push_back(time);
  orders_.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float, float time, EventList*, float) const {
  if (times_.empty() || time < times_.front()) return;
  const size_t key = std::upper_bound(times_.begin(), times_.end(), time) - times_.begin() - 1;
  const std::vector<int>& order = orders_[key];
  std::vector<Slot*>& drawOrder = skeleton.drawOrder();
  std::vector<Slot>& slots = skeleton.slots();
  for (size_t i = 0; i < drawOrder.size(); ++i) {
    // An empty order restores the slots' own order; otherwise it needs a valid slot index for each
    // draw position.
    drawOrder[i] = &slots[order.empty() ? i : static_cast<size_t>(order[i])];
  }
}

void Animation::apply(Skeleton& skeleton, float lastTime, float time, bool loop, EventList* events,
                      float alpha) const {
  if (loop && duration_ > 0) {
    // With duration 2, a step from 3.9 to 4.1 becomes 1.9 to 0.1; the last time being larger is
    // how EventTimeline notices the wrap. A duration of 0 is left out, as fmod would give NaN.
    time = std::fmod(time, duration_);
    // A negative lastTime means "before the first key"; fmod could turn it into -0.
    if (lastTime >= 0) lastTime = std::fmod(lastTime, duration_);
  }
  for (const auto& timeline : timelines_) timeline->apply(skeleton, lastTime, time, events, alpha);
}

}  // namespace engine::skeleton
