/*
 * Keeps a list that handlers may change while it is being walked. During a dispatch, additions
 * collect in pending_ and removals just set a flag; both take effect once the walk is over.
 * Outside a dispatch the same calls change entries_ at once.
 */
#include "engine/input/KeyDispatcher.h"

#include <algorithm>

#include "engine/input/RemovedEntries.h"

namespace engine {

void KeyDispatcher::addDelegate(KeyDelegate* delegate, Ref* owner) {
  if (!delegate || isRegistered(delegate)) return;
  (dispatching_ ? pending_ : entries_).push_back(Entry{delegate, owner, false});
}

// Both lists are searched because a delegate removed and added again within one dispatch has a
// flagged entry in entries_ and a live one in pending_.
void KeyDispatcher::removeDelegate(KeyDelegate* delegate) {
  for (auto* list : {&entries_, &pending_}) {
    for (Entry& entry : *list) {
      if (entry.delegate == delegate) entry.removed = true;
    }
  }
  if (!dispatching_) eraseRemoved();
}

void KeyDispatcher::removeAllDelegates() {
  for (auto* list : {&entries_, &pending_}) {
    for (Entry& entry : *list) entry.removed = true;
  }
  if (!dispatching_) eraseRemoved();
}

bool KeyDispatcher::isRegistered(const KeyDelegate* delegate) const {
  auto live = [delegate](const Entry& e) { return e.delegate == delegate && !e.removed; };
  return std::any_of(entries_.begin(), entries_.end(), live) ||
         std::any_of(pending_.begin(), pending_.end(), live);
}

void KeyDispatcher::eraseRemoved() { eraseRemovedEntries(entries_, pending_, released_); }

void KeyDispatcher::dispatchKey(Key key) {
  if (dispatching_) return;  // a key handler cannot inject another key
  dispatching_ = true;
  // Added delegates wait in pending_ and removed ones stay (flagged, still
  // retained) until the end, so entries_ keeps its size and its delegates.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].removed) continue;
    if (key == Key::Back) {
      entries_[i].delegate->keyBackClicked();
    } else {
      entries_[i].delegate->keyMenuClicked();
    }
  }
  dispatching_ = false;
  // Clean-up covers pending_ too, so a delegate added and removed within the same dispatch does
  // not reach entries_.
  eraseRemoved();
  for (Entry& entry : pending_) entries_.push_back(std::move(entry));
  pending_.clear();
}

}  // namespace engine
