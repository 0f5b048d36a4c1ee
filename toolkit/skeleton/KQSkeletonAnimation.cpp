/*
 * Creates skeleton nodes over data from files, a caller's atlas, a shared holder or bare runtime
 * data, and handles their playback, touch, fades and copying. Each factory resets the fields
 * first, then stores its reference to the holder, if there is one, and only then starts the node
 * on the runtime data. Which of sharedData_, keptData_ and skeletonFile_ is set later decides how
 * clone() makes its copy. During playback the state events come back through
 * onAnimationStateEvent(), which records the animation started on each track and calls the
 * listeners.
 */
#include "toolkit/skeleton/KQSkeletonAnimation.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/skeleton/Attachment.h"
#include "toolkit/skeleton/KQSkeletonPageTextures.h"

// ---- Construction ----------------------------------------------------------------

void KQSkeletonAnimation::initVariable() {
  // Has to run before a factory fills in its fields: run later, it would drop the reference in
  // sharedData_ and set the ownership flag back to true.
  completedListener_.reset();
  eventListener_.reset();
  ownsSkeletonData_ = true;
  sharedData_ = nullptr;
  skeletonUserTag_ = -1;
}

// Does not retain the holder, so the caller must have put it in keptData_ or sharedData_ already.
// A null holder makes the creation fail, which is how createWithData() copes with null shared
// data.
bool KQSkeletonAnimation::initWithHolder(KQSkeletonData* holder, bool owns) {
  if (!holder || !initWithRuntimeData(holder->getSkeletonData())) return false;
  ownsSkeletonData_ = owns;
  return true;
}

KQSkeletonAnimation* KQSkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                                         const std::string& atlasFile, float scale) {
  return engine::createWith<KQSkeletonAnimation>([&](KQSkeletonAnimation& node) {
    node.initVariable();
    KQSkeletonData* loaded = KQSkeletonData::loadRetained(skeletonFile, atlasFile, scale);
    if (!loaded) return false;
    // loadRetained() hands over a reference and the field takes its own, so the release below
    // leaves one. The order matters: releasing first could destroy the data before the field holds
    // it.
    node.keptData_ = loaded;
    loaded->release();  // the field holds it now
    // clone() reads these names to load the same files again.
    node.skeletonFile_ = skeletonFile;
    node.atlasFile_ = atlasFile;
    return node.initWithHolder(loaded, true);
  });
}

KQSkeletonAnimation* KQSkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                                         engine::skeleton::Atlas* atlas, float scale) {
  // Checked before a node is made, because the atlas is dereferenced below.
  if (!atlas) return nullptr;
  return engine::createWith<KQSkeletonAnimation>([&](KQSkeletonAnimation& node) {
    node.initVariable();
    std::unique_ptr<engine::skeleton::SkeletonData> data =
        KQSkeletonData::readSkeletonData(skeletonFile, *atlas, scale);
    if (!data) {
      engine::logWarning("KQUtils", "%s: %s", "createWithFile", skeletonFile.c_str());
      return false;
    }
    // The holder owns the data only; the atlas stays the caller's.
    KQSkeletonData* holder = KQSkeletonData::createRetained(std::move(data), nullptr);
    if (!holder) return false;
    // The file names stay empty on this path, as there is no atlas file to load again. clone()
    // therefore shares this holder instead, and the caller's atlas must outlive the copies as
    // well.
    node.keptData_ = holder;
    holder->release();
    return node.initWithHolder(holder, true);
  });
}

KQSkeletonAnimation* KQSkeletonAnimation::createWithData(const engine::skeleton::SkeletonData* data) {
  return engine::createWith<KQSkeletonAnimation>([&](KQSkeletonAnimation& node) {
    node.initVariable();
    // No holder is stored here, so dataOwner() returns null and nothing in this node keeps the
    // data alive.
    node.ownsSkeletonData_ = false;
    return node.initWithRuntimeData(data);
  });
}

KQSkeletonAnimation* KQSkeletonAnimation::createWithData(KQSkeletonData* data) {
  return engine::createWith<KQSkeletonAnimation>([&](KQSkeletonAnimation& node) {
    node.initVariable();
    node.sharedData_ = data;
    return node.initWithHolder(data, false);
  });
}

// The replacement attachments are declared after their atlases, so they go first.
KQSkeletonAnimation::~KQSkeletonAnimation() = default;

// ---- Copies ----------------------------------------------------------------------

void KQSkeletonAnimation::copyLookTo(KQSkeletonAnimation* copy, bool copyAll) {
  copyProperties(this, copy, copyAll);
  // Calls setOpacity() directly because setOpacity2() does nothing in this class. setColor2() also
  // fills the copy's storedColor_, so getColor2() and later copies of the copy agree with the
  // original.
  copy->setOpacity(getOpacity());
  copy->setColor2(storedColor_);
}

KQBase* KQSkeletonAnimation::clone(bool copyAll, bool /*unused*/) {
  KQSkeletonAnimation* copy = nullptr;
  // Shared data is tested first, so such a node is copied without going back to files.
  if (sharedData_) copy = createWithData(sharedData_.get());
  else if (!skeletonFile_.empty()) copy = createWithFile(skeletonFile_, atlasFile_, 1.0f);
  else return cloneWithSkeletonData(true, copyAll);  // no files to load from: share the data
  if (!copy) return nullptr;
  copyLookTo(copy, copyAll);
  return copy;
}

KQSkeletonAnimation* KQSkeletonAnimation::cloneWithSkeletonData(bool copyProperties, bool copyAll) {
  // Made from the bare runtime data, so the copy reports that it does not own it, even when the
  // original does.
  KQSkeletonAnimation* copy = createWithData(getRuntimeData());
  if (!copy) return nullptr;
  // The copy keeps the data's holder alive, whichever node goes first.
  copy->keptData_ = dataOwner();
  // With the names carried over, clone() on the copy can load from files as it would on the
  // original; if they are empty, it shares the data again.
  copy->skeletonFile_ = skeletonFile_;
  copy->atlasFile_ = atlasFile_;
  // The bool parameter hides the function copyProperties() in this scope, so the call to it is
  // made through copyLookTo().
  if (copyProperties) copyLookTo(copy, copyAll);
  return copy;
}

// ---- Animation control ---------------------------------------------------------------

void KQSkeletonAnimation::playAnimation(const std::string& name, bool loop, int track) {
  getState()->setAnimation(track, name, loop);
}

void KQSkeletonAnimation::addAnimation(const std::string& name, bool loop, int track, float delay) {
  getState()->addAnimation(track, name, loop, delay);
}

void KQSkeletonAnimation::stopAnimation(int track) { getState()->clearTrack(track); }

void KQSkeletonAnimation::clearAllAnimation() { getState()->clearTracks(); }

const engine::skeleton::Animation* KQSkeletonAnimation::getAnimation(const std::string& name) const {
  return getRuntimeData()->findAnimation(name);
}

void KQSkeletonAnimation::setAnimationMix(const std::string& from, const std::string& to, float duration,
                                          int /*unused*/) {
  getStateData()->setMix(from, to, duration);
}

void KQSkeletonAnimation::setAnimationMix(const std::string* names, int count, float duration, int unused) {
  for (int i = 0; i < count; ++i) {
    // A mix has a direction, so a to b and b to a are set separately: three names give six calls,
    // and a count of 0 or 1 gives none. The array must hold at least count names.
    for (int j = 0; j < count; ++j) {
      if (i != j) setAnimationMix(names[i], names[j], duration, unused);
    }
  }
}

bool KQSkeletonAnimation::isSkeletonAniCompleted(int track) const {
  const engine::skeleton::TrackEntry* entry = getState()->current(track);
  // An empty track counts as completed, so a caller waiting for the end is not held up by a track
  // that plays nothing.
  if (!entry || !entry->animation) return true;
  // With a duration of 2.0, a time of 1.5 is still running and exactly 2.0 is completed.
  return entry->time >= entry->animation->duration();
}

bool KQSkeletonAnimation::isAnimationLoop(int track) const {
  const engine::skeleton::TrackEntry* entry = getState()->current(track);
  return entry && entry->loop;
}

std::string KQSkeletonAnimation::getPlayingAnimationName(int track) const {
  const engine::skeleton::TrackEntry* entry = getState()->current(track);
  if (!entry || !entry->animation) return "";
  // The condition groups as (not completed, or looping). The loop test keeps the name of a
  // repeating animation even when its time has reached the duration; a one-shot gives "" from then
  // on.
  return !isSkeletonAniCompleted(track) || entry->loop ? entry->animation->name() : "";
}

std::string KQSkeletonAnimation::getAnimationName(int track) const {
  // Reads the record made at Start, which stopping or clearing a track does not erase. The name
  // therefore remains after the animation has ended, unlike in getPlayingAnimationName().
  const auto found = startedAnimations_.find(track);
  return found == startedAnimations_.end() ? "" : found->second;
}

void KQSkeletonAnimation::onAnimationStateEvent(int trackIndex, engine::skeleton::StateEventType type,
                                                const engine::skeleton::Event* event, int /*loopCount*/) {
  using engine::skeleton::StateEventType;
  switch (type) {
    case StateEventType::Start:
      // If the track has no entry or the entry has no animation, the name recorded earlier stays.
      if (const engine::skeleton::TrackEntry* entry = getState()->current(trackIndex)) {
        if (entry->animation) startedAnimations_[trackIndex] = entry->animation->name();
      }
      break;
    case StateEventType::Complete:
      if (completedListener_.isSet()) completedListener_(this, trackIndex);
      break;
    case StateEventType::Event:
      // The name comes from the event's data, so an event without data is dropped; the float, int
      // and string values are those of the event itself.
      if (eventListener_.isSet() && event && event->data) {
        eventListener_(this, event->data->name, event->floatValue, event->intValue, event->stringValue, trackIndex);
      }
      break;
    case StateEventType::End:
      break;
  }
}

// ---- Touch ----------------------------------------------------------------------------

void KQSkeletonAnimation::setTouchAbleSize(const engine::Size& size) {
  const engine::Vec2& anchor = getAnchorPoint();
  // A size of 100 x 80 with anchor (0.5, 0.25) gives the box (-50, -20, 100, 80). The anchor is
  // read now, so call this again after changing it.
  setCustomizeTouchRect({-size.width * anchor.x, -size.height * anchor.y, size.width, size.height}, true);
}

bool KQSkeletonAnimation::containsTouchLocation(const engine::Touch& touch) {
  // A box set by setTouchAbleSize() takes precedence. Otherwise the skeleton's bounds are used;
  // they are in the parent's space, so the touch is converted to that space too.
  if (isCustomizeTouchRectSet()) return KQBase::containsTouchLocation(touch);
  return getSkeletonBoundingBox().containsPoint(touchInParentSpace(touch));
}

void KQSkeletonAnimation::onEnter() {
  doOnEnter();
  if (autoRegisterTouchDelegate) addTouchDelegate();
  KQSkeletonNode::onEnter();
}

void KQSkeletonAnimation::onExit() {
  doOnExit();
  KQSkeletonNode::onExit();
}

void KQSkeletonAnimation::cleanup() {
  releaseTouchState();
  KQSkeletonNode::cleanup();
}

// ---- Look ------------------------------------------------------------------------------

engine::Size KQSkeletonAnimation::getContentScaleSize() { return getSkeletonBoundingBox().size; }

engine::Rect KQSkeletonAnimation::getContentRectInWorld() {
  const engine::Rect box = getSkeletonBoundingBox();
  engine::Node* parent = getParent();
  // The bounds already include this node's own transform, so only the parent's is applied; using
  // this node's would count it twice.
  return parent ? parent->nodeToWorldTransform().apply(box) : box;
}

engine::Rect KQSkeletonAnimation::getContentRectNotTransform() {
  // Goes up to world space and back down through this node's inverse transform, which takes the
  // node's own position, scale and rotation off the box again.
  return worldToNodeTransform().apply(getContentRectInWorld());
}

void KQSkeletonAnimation::setColor2(const engine::Color3B& color) {
  // Kept apart from the node's colour because getColor2() and copyLookTo() read this field.
  storedColor_ = color;
  setColor(color);
}

void KQSkeletonAnimation::runActionFadeIn(float duration, float delay, bool show, int /*unused*/, bool stopFirst) {
  // Stops every action on the node, not just fades. Without it the new sequence runs beside the
  // old ones, and two fades would both be setting the opacity.
  if (stopFirst) stopAllActions();
  std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(delay)};
  // Placed after the delay, so a hidden node stays hidden until the fade starts: with delay 0.5
  // and duration 1 it is shown at 0.5 and the fade ends at 1.5.
  if (show) steps.push_back(engine::Show::create());
  steps.push_back(engine::FadeIn::create(duration));
  runAction(engine::Sequence::create(steps));
}

void KQSkeletonAnimation::runActionFadeOut(float duration, float delay, bool hide, int /*unused*/, bool stopFirst) {
  if (stopFirst) stopAllActions();
  // Hidden only once faded: hiding first would make the fade invisible.
  std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(delay), engine::FadeOut::create(duration)};
  if (hide) steps.push_back(engine::Hide::create());
  runAction(engine::Sequence::create(steps));
}

void KQSkeletonAnimation::runActionFadeTo(uint8_t opacity, bool stopFirst, float duration, float delay) {
  if (stopFirst) stopAllActions();
  // FadeTo takes the duration before the opacity, the reverse of this method's own order.
  runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeTo::create(duration, opacity)}));
}
