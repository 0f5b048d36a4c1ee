#include "engine/input/KeyDispatcher.h"

#include <algorithm>

namespace engine {

void KeyDispatcher::addDelegate(KeyDelegate* delegate, Ref* owner) {
  if (!delegate || isRegistered(delegate)) return;
  (dispatching_ ? pending_ : entries_).push_back(Entry{delegate, owner, false});
}

void KeyDispatcher::removeDelegate(KeyDelegate* delegate) {
  std::erase_if(pending_, [delegate](const Entry& e) { return e.delegate == delegate; });
  for (Entry& entry : entries_) {
    if (entry.delegate == delegate) entry.removed = true;
  }
  if (!dispatching_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void KeyDispatcher::removeAllDelegates() {
  pending_.clear();
  for (Entry& entry : entries_) entry.removed = true;
  if (!dispatching_) entries_.clear();
}

bool KeyDispatcher::isRegistered(const KeyDelegate* delegate) const {
  auto live = [delegate](const Entry& e) { return e.delegate == delegate && !e.removed; };
  return std::any_of(entries_.begin(), entries_.end(), live) ||
         std::any_of(pending_.begin(), pending_.end(), live);
}

void KeyDispatcher::dispatchKey(Key key) {
  if (dispatching_) return;  // a key handler cannot inject another key
  dispatching_ = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].removed) continue;
    if (key == Key::Back) {
      entries_[i].delegate->keyBackClicked();
    } else {
      entries_[i].delegate->keyMenuClicked();
    }
  }
  dispatching_ = false;
  std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  for (Entry& entry : pending_) entries_.push_back(std::move(entry));
  pending_.clear();
}

}  // namespace engine
