/*
 * Converts the JSON of one animation into timelines aimed at bone and slot indices. A reader
 * object goes through bones, slots, events and draw order in turn; each section first checks its
 * keys and collects their times, then builds a timeline from the same keys and appends it to a
 * shared list. Malformed input abandons the whole animation, while names the skeleton lacks cost
 * only the timeline or event key that uses them. Once all sections succeed, the list is moved into
 * the finished animation.
 */
#include "engine/skeleton/JsonAnimation.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/skeleton/JsonValues.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

namespace {

const char* const TAG = "SkeletonJson";

// Reads one key's values; false when they are malformed.
using ValueReader = bool (*)(const cJSON* key, float scale, float* out);

// Angles ignore the scale, which applies to lengths only.
bool readAngle(const cJSON* key, float, float* out) {
  out[0] = jsonFloat(key, "angle", 0);
  return true;
}

// Offsets are lengths, so they are scaled to match; a missing component means 0, no shift.
bool readOffset(const cJSON* key, float scale, float* out) {
  out[0] = jsonFloat(key, "x", 0) * scale;
  out[1] = jsonFloat(key, "y", 0) * scale;
  return true;
}

// Factors default to 1, not 0, so a key that gives only x leaves y at its neutral value.
bool readFactor(const cJSON* key, float, float* out) {
  out[0] = jsonFloat(key, "x", 1);
  out[1] = jsonFloat(key, "y", 1);
  return true;
}

// Unlike the other readers this one can fail: text that is not eight hex digits makes the whole
// animation malformed.
bool readKeyColor(const cJSON* key, float, float* out) { return parseHexColor(jsonString(key, "color", ""), out); }

// Every key is an object and times never go back; `times` receives them.
bool readKeyTimes(const cJSON* keys, std::vector<float>& times, const char* animation, const char* owner) {
  // The vector is reused between timelines, so the previous one's times must go first.
  times.clear();
  if (!cJSON_IsArray(keys)) {
    logError(TAG, "animation %s: keys of %s are not an array", animation, owner);
    return false;
  }
  const cJSON* key = nullptr;
  cJSON_ArrayForEach(key, keys) {
    const float time = jsonFloat(key, "time", 0);
    // Equal times pass; only a step backwards is refused. Times 0, 0.5, 0.5 are accepted, and 0,
    // 0.5, 0.4 fails at the third key.
    if (!cJSON_IsObject(key) || (!times.empty() && time < times.back())) {
      logError(TAG, "animation %s: keys of %s are malformed or out of time order", animation, owner);
      return false;
    }
    times.push_back(time);
  }
  return true;
}

// Sets how the stretch from key `segment` to the next one is eased. With no curve, or with
// "linear", the segment is left as the timeline created it; any other word than "stepped", or an
// array that is not four numbers, is malformed.
bool readCurve(const cJSON* key, Curves& curves, int segment) {
  const cJSON* curve = cJSON_GetObjectItemCaseSensitive(key, "curve");
  if (!curve) return true;
  if (cJSON_IsString(curve)) {
    const std::string_view kind = curve->valuestring;
    if (kind == "stepped") curves.setStepped(segment);
    return kind == "stepped" || kind == "linear";
  }
  // All four numbers are checked before setBezier is called, so a bad array leaves the segment
  // untouched.
  float points[4];
  if (!cJSON_IsArray(curve) || cJSON_GetArraySize(curve) != 4) return false;
  for (int i = 0; i < 4; ++i) {
    const cJSON* point = cJSON_GetArrayItem(curve, i);
    if (!cJSON_IsNumber(point)) return false;
    points[i] = static_cast<float>(point->valuedouble);
  }
  curves.setBezier(segment, points[0], points[1], points[2], points[3]);
  return true;
}

// Holds the state of reading one animation. It serves for a single read(), which moves the
// collected timelines out.
class AnimationReader {
 public:
  // The node must not be null, as its name is read here before read() checks its type. The name is
  // borrowed from the JSON tree, which has to stay alive while the reader works.
  AnimationReader(const cJSON* animation, const SkeletonData& data, float scale)
      : json_(animation), data_(data), scale_(scale), name_(animation->string ? animation->string : "") {}

  std::unique_ptr<Animation> read() {
    if (!cJSON_IsObject(json_)) {
      logError(TAG, "animation %s is not an object", name_);
      return nullptr;
    }
    if (!readBones() || !readSlots() || !readEvents() || !readDrawOrder()) return nullptr;
    float duration = 0;
    // The animation lasts until the latest last key among its timelines, or 0 without any. This
    // has to run before the loop below moves the pointers away.
    for (const auto& timeline : timelines_) duration = std::max(duration, timeline->lastKeyTime());
    auto animation = std::make_unique<Animation>(name_, duration);
    for (auto& timeline : timelines_) animation->addTimeline(std::move(timeline));
    return animation;
  }

 private:
  // Children of a member object; false (with a log line) when it is not an object.
  bool members(const char* key, const cJSON*& out) {
    // A missing member is fine: `out` is then null, and the caller's cJSON_ArrayForEach runs zero
    // times.
    out = cJSON_GetObjectItemCaseSensitive(json_, key);
    if (!out || cJSON_IsObject(out)) return true;
    logError(TAG, "animation %s: \"%s\" is not an object", name_, key);
    return false;
  }

  // Builds a timeline of type T for one bone or slot. T must be constructible from a target index
  // and a key count, and offer curves() and setKey(). The timeline joins the list only after its
  // last key has been read, so a failure discards it.
  template <class T>
  bool addKeyed(const cJSON* keys, int target, ValueReader readValues, const char* owner) {
    if (!readKeyTimes(keys, times_, name_, owner)) return false;
    const int count = static_cast<int>(times_.size());
    auto timeline = std::make_unique<T>(target, count);
    // Four floats fit the largest reader, the colour one; the others fill one or two.
    float value[4];
    int index = 0;
    const cJSON* key = nullptr;
    cJSON_ArrayForEach(key, keys) {
      // A curve leads to the next key, so n keys have n - 1 segments. With 3 keys only segments 0
      // and 1 exist, and a curve on the last key is ignored.
      const bool last = index == count - 1;
      if (!readValues(key, scale_, value) || (!last && !readCurve(key, timeline->curves(), index))) {
        logError(TAG, "animation %s: a key of %s is malformed", name_, owner);
        return false;
      }
      timeline->setKey(index, times_[index], value);
      ++index;
    }
    timelines_.push_back(std::move(timeline));
    return true;
  }

  bool readBones() {
    const cJSON* bones;
    if (!members("bones", bones)) return false;
    const cJSON* bone = nullptr;
    cJSON_ArrayForEach(bone, bones) {
      const int index = data_.findBoneIndex(bone->string);
      if (index < 0) {
        logWarning(TAG, "animation %s: no bone named %s, its timelines are dropped", name_, bone->string);
        continue;
      }
      const cJSON* timeline = nullptr;
      cJSON_ArrayForEach(timeline, bone) {
        const std::string_view kind = timeline->string ? timeline->string : "";
        // This stays true for an unsupported kind, so skipping it does not fail the animation.
        bool ok = true;
        if (kind == "rotate") {
          ok = addKeyed<RotateTimeline>(timeline, index, readAngle, bone->string);
        } else if (kind == "translate") {
          ok = addKeyed<TranslateTimeline>(timeline, index, readOffset, bone->string);
        } else if (kind == "scale") {
          ok = addKeyed<ScaleTimeline>(timeline, index, readFactor, bone->string);
        } else {
          logInfo(TAG, "animation %s: bone timeline '%s' is not supported, skipped", name_, timeline->string);
        }
        if (!ok) return false;
      }
    }
    return true;
  }

  bool readSlots() {
    const cJSON* slots;
    if (!members("slots", slots)) return false;
    const cJSON* slot = nullptr;
    cJSON_ArrayForEach(slot, slots) {
      const int index = data_.findSlotIndex(slot->string);
      if (index < 0) {
        logWarning(TAG, "animation %s: no slot named %s, its timelines are dropped", name_, slot->string);
        continue;
      }
      const cJSON* timeline = nullptr;
      cJSON_ArrayForEach(timeline, slot) {
        const std::string_view kind = timeline->string ? timeline->string : "";
        bool ok = true;
        if (kind == "color") {
          ok = addKeyed<ColorTimeline>(timeline, index, readKeyColor, slot->string);
        } else if (kind == "attachment") {
          ok = addAttachmentTimeline(timeline, index, slot->string);
        } else {
          logInfo(TAG, "animation %s: slot timeline '%s' is not supported, skipped", name_, timeline->string);
        }
        if (!ok) return false;
      }
    }
    return true;
  }

  // Attachment names are stored as text, without checking that some skin holds them. These keys
  // have no curves, so addKeyed does not fit.
  bool addAttachmentTimeline(const cJSON* keys, int slot, const char* owner) {
    if (!readKeyTimes(keys, times_, name_, owner)) return false;
    auto timeline = std::make_unique<AttachmentTimeline>(slot);
    size_t index = 0;
    const cJSON* key = nullptr;
    cJSON_ArrayForEach(key, keys) timeline->addKey(times_[index++], jsonString(key, "name", ""));
    timelines_.push_back(std::move(timeline));
    return true;
  }

  bool readEvents() {
    const cJSON* keys = cJSON_GetObjectItemCaseSensitive(json_, "events");
    if (!keys) return true;
    if (!readKeyTimes(keys, times_, name_, "events")) return false;
    auto timeline = std::make_unique<EventTimeline>();
    size_t index = 0;
    const cJSON* key = nullptr;
    cJSON_ArrayForEach(key, keys) {
      // The index advances even when the key is dropped below, which keeps later keys on their own
      // times. With times 0, 0.5, 1 and an unknown second event, the third key still gets 1.
      const float time = times_[index++];
      const char* name = jsonString(key, "name", "");
      const EventData* eventData = data_.findEvent(name);
      if (!eventData) {
        logWarning(TAG, "animation %s: no event named '%s', its key is dropped", name_, name);
        continue;
      }
      Event event;
      // The event points into the skeleton data, which must therefore outlive the animation.
      event.data = eventData;
      event.time = time;
      // Values the key leaves out come from the event's definition.
      event.intValue = jsonInt(key, "int", eventData->intValue);
      event.floatValue = jsonFloat(key, "float", eventData->floatValue);
      event.stringValue = jsonString(key, "string", eventData->stringValue.c_str());
      timeline->addEvent(std::move(event));
    }
    timelines_.push_back(std::move(timeline));
    return true;
  }

  bool readDrawOrder() {
    // Files of the format line spell the member both ways.
    const cJSON* keys = cJSON_GetObjectItemCaseSensitive(json_, "drawOrder");
    if (!keys) keys = cJSON_GetObjectItemCaseSensitive(json_, "draworder");
    if (!keys) return true;
    if (!readKeyTimes(keys, times_, name_, "draw order")) return false;
    auto timeline = std::make_unique<DrawOrderTimeline>();
    size_t index = 0;
    const cJSON* key = nullptr;
    cJSON_ArrayForEach(key, keys) {
      std::vector<int> order;
      const cJSON* offsets = cJSON_GetObjectItemCaseSensitive(key, "offsets");
      // Returning true drops just this timeline and keeps the rest of the animation. The check has
      // to come before readOrder, where an unknown slot's index of -1 would count as an invalid
      // move and fail everything.
      if (offsets && !namesKnownSlots(offsets)) return true;
      if (offsets && !readOrder(offsets, order)) return false;
      // A key without offsets passes on an empty order, whereas an empty offsets list yields the
      // full order 0, 1, 2 and so on.
      timeline->addKey(times_[index++], std::move(order));
    }
    timelines_.push_back(std::move(timeline));
    return true;
  }

  // False (with a log line, dropping the timeline) when a move names a slot the skeleton lacks.
  bool namesKnownSlots(const cJSON* offsets) {
    const cJSON* move = nullptr;
    cJSON_ArrayForEach(move, offsets) {
      const char* slotName = jsonString(move, "slot", "");
      if (data_.findSlotIndex(slotName) < 0) {
        logWarning(TAG, "animation %s: no slot named '%s', its draw order is dropped", name_, slotName);
        return false;
      }
    }
    return true;
  }

  // Turns (slot, offset) moves, listed in slot order, into a full draw order:
  // moved slots take their new places, the others keep their relative order
  // in the places left free.
  bool readOrder(const cJSON* offsets, std::vector<int>& order) {
    const int count = static_cast<int>(data_.slots.size());
    // order[i] is the slot drawn at place i, and -1 marks a free place. With 4 slots and slot 2
    // moved by -2, order[0] becomes 2, slots 0, 1 and 3 are unchanged, and the result is 2, 0, 1,
    // 3.
    order.assign(count, -1);
    std::vector<int> unchanged;
    unchanged.reserve(count);
    int next = 0;
    const cJSON* move = nullptr;
    cJSON_ArrayForEach(move, offsets) {
      const char* slotName = jsonString(move, "slot", "");
      const int slot = data_.findSlotIndex(slotName);
      // Wide arithmetic: a huge offset must not overflow.
      const long long target = static_cast<long long>(slot) + jsonInt(move, "offset", 0);
      // `next` is the first slot not yet dealt with, so slot < next catches both a repeated slot
      // and moves out of slot order. The other tests refuse a place outside the list or one
      // already taken.
      if (slot < next || target < 0 || target >= count || order[target] != -1) {
        logError(TAG, "animation %s: draw order move of slot '%s' is invalid", name_, slotName);
        return false;
      }
      while (next < slot) unchanged.push_back(next++);
      order[target] = next++;
    }
    while (next < count) unchanged.push_back(next++);
    // Filling from the back matches taking from the end of `unchanged`. Each slot went either into
    // `order` or into `unchanged`, so there are exactly as many free places as slots left.
    for (int i = count - 1; i >= 0; --i) {
      if (order[i] != -1) continue;
      order[i] = unchanged.back();
      unchanged.pop_back();
    }
    return true;
  }

  const cJSON* json_;
  const SkeletonData& data_;
  float scale_;
  const char* name_;
  // Times of the keys being read, matched to them by position; valid only until the next
  // readKeyTimes call.
  std::vector<float> times_;
  std::vector<std::unique_ptr<Timeline>> timelines_;
};

}  // namespace

std::unique_ptr<Animation> readJsonAnimation(const cJSON* animation, const SkeletonData& data, float scale) {
  return AnimationReader(animation, data, scale).read();
}

}  // namespace engine::skeleton
