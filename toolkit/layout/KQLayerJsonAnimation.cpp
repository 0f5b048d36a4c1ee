// KQLayerJson's timeline animations: reading the "animation" section into
// KQJsonAnimations and playing them by name.
#include <cjson/cJSON.h>

#include <algorithm>
#include <vector>

#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "toolkit/layout/KQLayerJson.h"
#include "toolkit/layout/KQTweenEase.h"

using tn::Json;

// Entries look up their nodes by key while they are read, so the nodes must be registered before
// this runs; an entry whose node comes later is dropped.
void KQLayerJson::readAllJsonAnimation(Json* animation) {
  Json* list = tn::Json_getItem(animation, "actionlist");
  for (int i = 0; i < tn::Json_getSize(list); ++i) readJsonAnimation(tn::Json_getItemAt(list, i));
}

// The parts are gathered first because KQJsonAnimation takes its duration in the constructor, and
// longest is final only when the last entry has been read. A section without a name or without
// entries stores nothing.
void KQLayerJson::readJsonAnimation(Json* animation) {
  const char* name = tn::Json_getString(animation, "name", nullptr);
  Json* entries = tn::Json_getItem(animation, "actionnodelist");
  if (!name || tn::Json_getSize(entries) == 0) return;
  const bool loop = tn::Json_getBool(animation, "loop", false);
  const float unitTime = tn::Json_getFloat(animation, "unittime", 0.1f);
  float longest = 0;
  // The RefPtr holds each action until stored has been given it.
  std::vector<std::pair<engine::Node*, engine::RefPtr<engine::Action>>> parts;
  for (int i = 0; i < tn::Json_getSize(entries); ++i) {
    Json* entry = tn::Json_getItemAt(entries, i);
    const char* key = tn::Json_getString(entry, "name", nullptr);
    engine::Node* node = key ? getSubNodeByKey(key) : nullptr;
    if (!node) continue;
    if (engine::Action* action = readJsonNodeAnimation(node, entry, loop, unitTime, longest)) {
      parts.emplace_back(node, action);
    }
  }
  auto stored = std::make_unique<KQJsonAnimation>(longest, loop);
  for (auto& [node, action] : parts) stored->add(node, action.get());
  // A later section with the same name replaces the earlier one and destroys it. When none of the
  // entries yields an action, an empty animation with duration 0 is still stored under the name.
  animations_[name] = std::move(stored);
}

// Frame ids are absolute positions on the timeline, so a step lasts the gap from the frame before
// it, counted from 0. With unitTime 0.1, frames 0, 10 and 25 give steps of 0, 1.0 and 1.5 seconds,
// and longest becomes at least 2.5.
engine::Action* KQLayerJson::readJsonNodeAnimation(engine::Node* node, Json* entry, bool loop, float unitTime,
                                                   float& longest) {
  Json* frames = tn::Json_getItem(entry, "actionframelist");
  const int count = tn::Json_getSize(frames);
  if (count == 0) return nullptr;
  std::vector<engine::FiniteTimeAction*> steps;
  steps.reserve(static_cast<size_t>(count));
  int previous = 0;
  for (int i = 0; i < count; ++i) {
    Json* frame = tn::Json_getItemAt(frames, i);
    const int id = tn::Json_getInt(frame, "frameid", 0);
    // A frame numbered before the previous one is reached at once; the
    // difference is taken in 64 bits, since two far-apart ids overflow an int.
    const float duration = static_cast<float>(std::max<int64_t>(0, int64_t{id} - previous)) * unitTime;
    steps.push_back(readJsonNodeAnimationFrame(node, frame, duration));
    previous = id;
  }
  // previous now holds the last frame's id. For a looping animation this is the length of one
  // pass, not of the endless action.
  longest = std::max(longest, static_cast<float>(previous) * unitTime);
  engine::FiniteTimeAction* timeline = engine::Sequence::create(steps);
  engine::Action* action = loop ? static_cast<engine::Action*>(engine::RepeatForever::create(timeline)) : timeline;
  if (action) action->setTag(tn::Json_getInt(entry, "ActionTag", 0));
  return action;
}

// A field missing from the frame does not keep the node's present value but takes the default
// here: a frame without "rotation" turns the node to 0, one without "opacity" fades it to 255.
engine::FiniteTimeAction* KQLayerJson::readJsonNodeAnimationFrame(engine::Node* node, Json* frame, float duration) {
  const engine::Node* parent = node->getParent();
  const engine::Size size = parent ? parent->getContentSize() : engine::Size();
  const engine::Vec2 anchor = parent ? parent->getAnchorPoint() : engine::Vec2();
  // Positions count from the parent's anchor point, as in readJsonNodeOptions. In a 200 by 100
  // parent anchored at 0.5, 0.5, a "positionx" of 10 means x 110. The parent's size is taken now,
  // so resizing it later does not move the target.
  const engine::Vec2 target{size.width * anchor.x + tn::Json_getFloat(frame, "positionx", 0),
                            size.height * anchor.y + tn::Json_getFloat(frame, "positiony", 0)};
  const int opacity = std::clamp(tn::Json_getInt(frame, "opacity", 255), 0, 255);
  engine::Spawn* together = engine::Spawn::create(
      {engine::MoveTo::create(duration, target), engine::RotateTo::create(duration, tn::Json_getFloat(frame, "rotation", 0)),
       engine::ScaleTo::create(duration, tn::Json_getFloat(frame, "scalex", 1.0f), tn::Json_getFloat(frame, "scaley", 1.0f)),
       engine::FadeTo::create(duration, static_cast<uint8_t>(opacity))});
  float params[engine::TWEEN_BEZIER_PARAMS] = {};
  Json* list = tn::Json_getItem(frame, "tweenParameter");
  const int count = tn::Json_getSize(list);
  // params has a fixed size, so only a list of exactly that length is copied. With another length
  // it stays zero, and the ease still receives the real count.
  if (count == engine::TWEEN_BEZIER_PARAMS) {
    for (int i = 0; i < count; ++i) params[i] = static_cast<float>(cJSON_GetNumberValue(tn::Json_getItemAt(list, i)));
  }
  return KQTweenEase::create(together, tn::Json_getInt(frame, "tweenType", 0), params, count);
}

// ---- Playing --------------------------------------------------------------------------

KQJsonAnimation* KQLayerJson::findAnimation(const std::string& name) const {
  // Uses find, since operator[] would insert a null entry that playAllAnimation would then
  // dereference. The map keeps ownership of the result.
  const auto found = animations_.find(name);
  return found == animations_.end() ? nullptr : found->second.get();
}

void KQLayerJson::playAnimation(const std::string& name, bool stopAllFirst) {
  if (KQJsonAnimation* animation = findAnimation(name)) animation->playAnimation(stopAllFirst);
}

void KQLayerJson::playAllAnimation(bool stopAllFirst) {
  for (auto& [name, animation] : animations_) animation->playAnimation(stopAllFirst);
}

void KQLayerJson::stopAnimation(const std::string& name) {
  if (KQJsonAnimation* animation = findAnimation(name)) animation->stopAnimation();
}

void KQLayerJson::stopAllAnimation() {
  for (auto& [name, animation] : animations_) animation->stopAnimation();
}

bool KQLayerJson::isAnimationPlaying(const std::string& name) const {
  const KQJsonAnimation* animation = findAnimation(name);
  return animation && animation->isAnimationPlaying();
}

bool KQLayerJson::isAnimationLoop(const std::string& name) const {
  const KQJsonAnimation* animation = findAnimation(name);
  return animation && animation->isLoop();
}

float KQLayerJson::getAnimationDuration(const std::string& name) const {
  const KQJsonAnimation* animation = findAnimation(name);
  return animation ? animation->getDuration() : 0;
}
