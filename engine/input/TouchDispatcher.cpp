/*
 * Routes each finger through one of a fixed set of slots. A began touch walks the priority groups
 * in order and records who claimed it, both in the slot's claimers and as a bit in the entry's
 * claims; the two must agree. Later phases walk that claimers list alone. Handlers may change
 * registrations in mid-walk, so changes queue in pending_, moves_ and removed_, and finishDispatch
 * applies them when dispatchDepth_ is back at zero. Outside a dispatch, removals and priority
 * changes go through the same function at once.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Claimers of one touch a slot follows at most before its list grows.
constexpr size_t TYPICAL_CLAIMERS = 8;
}  // namespace

// The reserved sizes are no limits; they only spare the vectors from allocating during play until
// they outgrow them.
TouchDispatcher::TouchDispatcher() {
  entries_.reserve(64);
  groups_.reserve(8);
  pending_.reserve(16);
  moves_.reserve(8);
  removed_.reserve(16);
  released_.reserve(16);
  for (Slot& slot : slots_) slot.claimers.reserve(TYPICAL_CLAIMERS);
}

uint32_t TouchDispatcher::entryOf(const TouchDelegate* delegate) const {
  const uint32_t* entry = byDelegate_.find(delegate);
  return entry ? *entry : NO_SLOT;
}

// Compares listedPriority, not priority, so the answer matches the groups even while a change
// waits. With priority 0 for both, stamp 5 is served before stamp 3; an entry at priority -1
// precedes both.
bool TouchDispatcher::servedBefore(uint32_t a, uint32_t b) const {
  const Entry& x = entries_[a];
  const Entry& y = entries_[b];
  return x.listedPriority < y.listedPriority || (x.listedPriority == y.listedPriority && x.stamp > y.stamp);
}

void TouchDispatcher::list(uint32_t entry) {
  Entry& listed = entries_[entry];
  listed.listedPriority = listed.priority;
  listed.listed = true;
  auto group = std::lower_bound(groups_.begin(), groups_.end(), listed.priority,
                                [](const Group& g, int priority) { return g.priority < priority; });
  if (group == groups_.end() || group->priority != listed.priority) {
    group = groups_.insert(group, Group{listed.priority, NO_SLOT});
  }
  // After every later registration; a new one (the latest) goes first at once.
  uint32_t after = NO_SLOT;
  // With stamps 9, 7, 4 in the group, an entry moved in with stamp 5 stops at 4 and is inserted
  // after 7.
  for (uint32_t at = group->head; at != NO_SLOT && entries_[at].stamp > listed.stamp; at = Listed::next(entries_, at)) {
    after = at;
  }
  Listed::insertAfter(entries_, group->head, after, entry);
}

void TouchDispatcher::unlist(uint32_t entry) {
  Entry& listed = entries_[entry];
  // Searches by listedPriority because priority may already hold the new value, which names
  // another group. The group is certain to exist: list() made it, and it is erased only when its
  // last entry leaves.
  auto group = std::lower_bound(groups_.begin(), groups_.end(), listed.listedPriority,
                                [](const Group& g, int priority) { return g.priority < priority; });
  Listed::unlink(entries_, group->head, entry);
  listed.listed = false;
  if (group->head == NO_SLOT) groups_.erase(group);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, Ref* owner, int priority,
                                          bool swallows) {
  if (!delegate) {
    logWarning("TouchDispatcher", "addTargetedDelegate: null delegate ignored");
    return;
  }
  if (entryOf(delegate) != NO_SLOT) return;
  Entry added;
  added.delegate = delegate;
  added.owner = owner;
  added.priority = priority;
  // A delegate removed and registered again gets a new stamp, so it goes ahead of its equals
  // instead of back to its old place.
  added.stamp = ++nextStamp_;
  added.swallows = swallows;
  const uint32_t entry = entries_.add(std::move(added));
  byDelegate_[delegate] = entry;
  if (dispatchDepth_ > 0) {
    pending_.push_back(entry);
  } else {
    list(entry);
  }
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
  const uint32_t entry = entryOf(delegate);
  if (entry == NO_SLOT) return;
  entries_[entry].removed = true;
  // Leaving the map at once lets the delegate register again within the same dispatch, under a new
  // entry, while the flagged one waits to be freed.
  byDelegate_.erase(delegate);
  removed_.push_back(entry);
  if (dispatchDepth_ == 0) finishDispatch();
}

void TouchDispatcher::removeAllDelegates() {
  auto remove = [this](uint32_t entry) {
    // An entry already flagged is in removed_; adding it twice would free its slot twice.
    if (entries_[entry].removed) return;
    entries_[entry].removed = true;
    removed_.push_back(entry);
  };
  for (const Group& group : groups_) {
    for (uint32_t entry = group.head; entry != NO_SLOT; entry = Listed::next(entries_, entry)) remove(entry);
  }
  for (uint32_t entry : pending_) remove(entry);
  byDelegate_.clear();
  if (dispatchDepth_ == 0) finishDispatch();
}

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority) {
  const uint32_t entry = entryOf(delegate);
  if (entry == NO_SLOT || entries_[entry].priority == priority) return;
  Entry& changed = entries_[entry];
  changed.priority = priority;
  // A registration still waiting takes its priority when it is listed.
  if (!changed.listed || changed.moving) return;
  // The flag keeps an entry in moves_ once, however often its priority changes before the dispatch
  // ends.
  changed.moving = true;
  moves_.push_back(entry);
  if (dispatchDepth_ == 0) finishDispatch();
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const { return entryOf(delegate) != NO_SLOT; }

int TouchDispatcher::priorityOf(const TouchDelegate* delegate) const {
  const uint32_t entry = entryOf(delegate);
  return entry == NO_SLOT ? 0 : entries_[entry].priority;
}

void TouchDispatcher::sortClaimers() {
  for (Slot& slot : slots_) {
    std::vector<uint32_t>& claimers = slot.claimers;
    // Insertion sort: in place, and these lists are short.
    for (size_t i = 1; i < claimers.size(); ++i) {
      for (size_t j = i; j > 0 && servedBefore(claimers[j], claimers[j - 1]); --j) {
        std::swap(claimers[j], claimers[j - 1]);
      }
    }
  }
}

// Freeing comes last because pending_ and moves_ may still hold the slots of removed entries,
// whose flags are read here. Must run only at depth zero, since it relinks the lists and shrinks
// the claimers that a dispatch walks.
void TouchDispatcher::finishDispatch() {
  for (uint32_t entry : pending_) {
    if (!entries_[entry].removed) list(entry);
  }
  pending_.clear();
  bool reordered = false;
  for (uint32_t entry : moves_) {
    Entry& moved = entries_[entry];
    moved.moving = false;
    // A priority changed from 0 to 5 and back to 0 within one dispatch ends where it is listed, so
    // the entry stays put.
    if (moved.removed || moved.listedPriority == moved.priority) continue;
    unlist(entry);
    list(entry);
    reordered = true;
  }
  moves_.clear();
  if (reordered) sortClaimers();
  freeRemoved();
}

void TouchDispatcher::freeRemoved() {
  for (uint32_t entry : removed_) {
    Entry& gone = entries_[entry];
    // Each round handles the lowest set bit and clears it: claims of binary 101 visits slot 0,
    // then slot 2. The find below relies on a claim bit meaning that the entry is in that slot's
    // claimers.
    for (uint32_t claims = gone.claims; claims != 0; claims &= claims - 1) {
      std::vector<uint32_t>& claimers = slots_[static_cast<size_t>(__builtin_ctz(claims))].claimers;
      claimers.erase(std::find(claimers.begin(), claimers.end(), entry));
    }
    if (gone.listed) unlist(entry);
    released_.push_back(std::move(gone.owner));
    entries_.release(entry);
  }
  removed_.clear();
  // Last: the last reference to a node may go here, and its destructor may
  // call back into the dispatcher, which is consistent again by now.
  while (!released_.empty()) {
    // The owner is popped before it is destroyed at the end of the round, so a nested removal can
    // use released_ meanwhile.
    RefPtr<Ref> owner = std::move(released_.back());
    released_.pop_back();
  }
}

int TouchDispatcher::findSlot(int id) const {
  for (size_t i = 0; i < slots_.size(); ++i) {
    // A freed slot keeps its old touch, so the id counts only while the slot is active.
    if (slots_[i].active && slots_[i].touch.getID() == id) return static_cast<int>(i);
  }
  return -1;
}

void TouchDispatcher::setDispatchEnabled(bool enabled) {
  // Cancels only on the change from on to off; switching off twice does not repeat it.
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
  // Marked active before any handler is asked, so a touch begun from within a handler cannot take
  // the same slot.
  slots_[slot].active = true;
  const Touch& touch = slots_[slot].touch;
  const uint32_t bit = 1u << slot;
  std::vector<uint32_t>& claimers = slots_[slot].claimers;

  ++dispatchDepth_;
  // Registrations, priority changes and removals wait until the dispatch
  // ends, so the groups and their lists stay as they are while this runs
  // (removed entries are only flagged and skipped).
  bool swallowed = false;
  for (size_t g = 0; g < groups_.size() && !swallowed; ++g) {
    for (uint32_t entry = groups_[g].head; entry != NO_SLOT; entry = Listed::next(entries_, entry)) {
      if (entries_[entry].removed) continue;
      // The flag is read again after the call: a handler that removes itself in touchBegan gets no
      // claim and swallows nothing, even if it returns true.
      if (!entries_[entry].delegate->touchBegan(touch) || entries_[entry].removed) continue;
      entries_[entry].claims |= bit;
      claimers.push_back(entry);
      if (entries_[entry].swallows) {
        swallowed = true;
        break;
      }
    }
  }
  if (--dispatchDepth_ == 0) finishDispatch();
  // Checked after finishDispatch, which may have dropped the claims of removed handlers. A touch
  // without claimers gives its slot back, and its later phases are ignored.
  if (slots_[slot].claimers.empty()) slots_[slot].active = false;
}

void TouchDispatcher::dispatchClaimed(int slot, Phase phase) {
  const uint32_t bit = 1u << slot;
  const Touch& touch = slots_[slot].touch;
  std::vector<uint32_t>& claimers = slots_[slot].claimers;
  ++dispatchDepth_;
  // The list keeps its entries until the dispatch ends (a nested end of the
  // same touch empties it, which ends this walk too).
  for (size_t i = 0; i < claimers.size(); ++i) {
    const Entry& entry = entries_[claimers[i]];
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
  // Claim bits and list are cleared together, before finishDispatch, so freeRemoved does not look
  // for entries in an emptied list. For slot 1, claims of binary 1010 becomes 1000.
  if (phase != Phase::Moved) {
    for (uint32_t entry : claimers) entries_[entry].claims &= ~bit;
    claimers.clear();
    slots_[slot].active = false;
  }
  if (--dispatchDepth_ == 0) finishDispatch();
}

void TouchDispatcher::handleFollowedTouch(int id, Vec2 location, Phase phase) {
  const int slot = enabled_ ? findSlot(id) : -1;
  if (slot < 0) return;
  // The location is updated for ended and cancelled too, so handlers see the final position.
  // cancelAll and a repeated began skip this and report the last known one.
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
