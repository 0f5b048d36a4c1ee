#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/RemovedEntries.h"

namespace engine {

namespace {
template <class E>
bool servedBefore(const E& a, const E& b) {
  return a.priority < b.priority || (a.priority == b.priority && a.stamp > b.stamp);
}
}  // namespace

TouchDispatcher::TouchDispatcher() {
  entries_.reserve(64);
  pending_.reserve(16);
  released_.reserve(16);
}

TouchDispatcher::Entry* TouchDispatcher::findEntry(const TouchDelegate* delegate) {
  for (auto* list : {&entries_, &pending_}) {
    for (Entry& entry : *list) {
      if (entry.delegate == delegate && !entry.removed) return &entry;
    }
  }
  return nullptr;
}

const TouchDispatcher::Entry* TouchDispatcher::findEntry(const TouchDelegate* delegate) const {
  return const_cast<TouchDispatcher*>(this)->findEntry(delegate);
}

void TouchDispatcher::insertSorted(Entry entry) {
  auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, servedBefore<Entry>);
  entries_.insert(at, std::move(entry));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, Ref* owner, int priority,
                                          bool swallows) {
  if (!delegate) {
    logWarning("TouchDispatcher", "addTargetedDelegate: null delegate ignored");
    return;
  }
  if (findEntry(delegate)) return;
  Entry entry;
  entry.delegate = delegate;
  entry.owner = owner;
  entry.priority = priority;
  entry.stamp = ++nextStamp_;
  entry.swallows = swallows;
  if (dispatchDepth_ > 0) {
    pending_.push_back(std::move(entry));
  } else {
    insertSorted(std::move(entry));
  }
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
  for (auto* list : {&entries_, &pending_}) {
    for (Entry& entry : *list) {
      if (entry.delegate != delegate) continue;
      entry.removed = true;
      entry.claims = 0;
    }
  }
  if (dispatchDepth_ == 0) eraseRemoved();
}

void TouchDispatcher::removeAllDelegates() {
  for (auto* list : {&entries_, &pending_}) {
    for (Entry& entry : *list) {
      entry.removed = true;
      entry.claims = 0;
    }
  }
  if (dispatchDepth_ == 0) eraseRemoved();
}

void TouchDispatcher::eraseRemoved() { eraseRemovedEntries(entries_, pending_, released_); }

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority) {
  Entry* entry = findEntry(delegate);
  if (!entry || entry->priority == priority) return;
  entry->priority = priority;
  needsSort_ = true;
  if (dispatchDepth_ == 0) finishDispatch();
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
  return findEntry(delegate) != nullptr;
}

int TouchDispatcher::priorityOf(const TouchDelegate* delegate) const {
  const Entry* entry = findEntry(delegate);
  return entry ? entry->priority : 0;
}

void TouchDispatcher::finishDispatch() {
  eraseRemoved();
  if (needsSort_) {
    // Insertion sort: stable, in place, and the list is nearly sorted.
    for (size_t i = 1; i < entries_.size(); ++i) {
      for (size_t j = i; j > 0 && servedBefore(entries_[j], entries_[j - 1]); --j) {
        std::swap(entries_[j], entries_[j - 1]);
      }
    }
    needsSort_ = false;
  }
  for (Entry& entry : pending_) insertSorted(std::move(entry));
  pending_.clear();
}

int TouchDispatcher::findSlot(int id) const {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].active && slots_[i].touch.getID() == id) return static_cast<int>(i);
  }
  return -1;
}

void TouchDispatcher::setDispatchEnabled(bool enabled) {
  if (!enabled && enabled_) cancelAll();
  enabled_ = enabled;
}

void TouchDispatcher::cancelAll() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].active) dispatchClaimed(static_cast<int>(i), Phase::Cancelled);
  }
}

void TouchDispatcher::handleTouchBegan(int id, Vec2 location) {
  if (!enabled_) return;
  if (int old = findSlot(id); old >= 0) {
    logWarning("TouchDispatcher", "touch %d began twice; cancelling the first", id);
    dispatchClaimed(old, Phase::Cancelled);
  }
  int slot = -1;
  for (size_t i = 0; i < slots_.size() && slot < 0; ++i) {
    if (!slots_[i].active) slot = static_cast<int>(i);
  }
  if (slot < 0) {
    logWarning("TouchDispatcher", "more than %zu touches; touch %d ignored", MAX_TOUCHES, id);
    return;
  }
  slots_[slot].touch = Touch(id, location);
  slots_[slot].active = true;
  const Touch& touch = slots_[slot].touch;
  const uint32_t bit = 1u << slot;
  bool claimed = false;

  ++dispatchDepth_;
  // Registrations wait in pending_ while this runs, so entries_ keeps its size.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].removed) continue;
    if (!entries_[i].delegate->touchBegan(touch) || entries_[i].removed) continue;
    entries_[i].claims |= bit;
    claimed = true;
    if (entries_[i].swallows) break;
  }
  if (--dispatchDepth_ == 0) finishDispatch();
  if (!claimed) slots_[slot].active = false;
}

void TouchDispatcher::dispatchClaimed(int slot, Phase phase) {
  const uint32_t bit = 1u << slot;
  const Touch& touch = slots_[slot].touch;
  ++dispatchDepth_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (entry.removed || !(entry.claims & bit)) continue;
    switch (phase) {
      case Phase::Moved: entry.delegate->touchMoved(touch); break;
      case Phase::Ended: entry.delegate->touchEnded(touch); break;
      case Phase::Cancelled: entry.delegate->touchCancelled(touch); break;
    }
    // No swallowing here: a swallowing claim already hid the touch in began,
    // so every handler that holds a claim follows the touch to its end, even
    // when a priority change has since put a swallower ahead of it.
  }
  if (phase != Phase::Moved) {
    for (Entry& entry : entries_) entry.claims &= ~bit;
    slots_[slot].active = false;
  }
  if (--dispatchDepth_ == 0) finishDispatch();
}

void TouchDispatcher::handleFollowedTouch(int id, Vec2 location, Phase phase) {
  const int slot = enabled_ ? findSlot(id) : -1;
  if (slot < 0) return;
  slots_[slot].touch.moveTo(location);
  dispatchClaimed(slot, phase);
}

void TouchDispatcher::handleTouchMoved(int id, Vec2 location) {
  handleFollowedTouch(id, location, Phase::Moved);
}

void TouchDispatcher::handleTouchEnded(int id, Vec2 location) {
  handleFollowedTouch(id, location, Phase::Ended);
}

void TouchDispatcher::handleTouchCancelled(int id, Vec2 location) {
  handleFollowedTouch(id, location, Phase::Cancelled);
}

}  // namespace engine
