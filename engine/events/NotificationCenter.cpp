/*
 * Keeps observers in one vector, in calling order, and walks it by index on each post. Removal
 * only marks an entry; erasing waits until no post is running, which a depth counter tracks
 * because a call-back may post again.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
  static NotificationCenter center;
  return center;
}

void NotificationCenter::addObserver(Observer handler, const std::string& name, Ref* sender) {
  if (!handler) return;
  for (const Entry& entry : entries_) {
    // Entries marked as removed do not count as duplicates, so a call-back can remove an observer
    // and add it again within one post.
    if (isLive(entry) && entry.name == name && entry.handler.sameAs(handler) &&
        entry.hasSender == (sender != nullptr) && entry.sender.get() == sender) {
      return;
    }
  }
  Entry entry{std::move(handler), name, WeakRef<Ref>(sender), sender != nullptr, false};
  entries_.push_back(std::move(entry));
}

void NotificationCenter::removeObserver(const Ref* target, const std::string& name) {
  for (Entry& entry : entries_) {
    if (entry.handler.hasTarget(target) && entry.name == name) entry.removed = true;
  }
  compactIfIdle();
}

int NotificationCenter::removeAllObservers(const Ref* target) {
  int count = 0;
  for (Entry& entry : entries_) {
    // Skipping marked entries keeps a second call during the same post from counting them again.
    if (!entry.removed && entry.handler.hasTarget(target)) {
      entry.removed = true;
      ++count;
    }
  }
  compactIfIdle();
  return count;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
  const RefPtr<Ref> keepAlive(object);
  ++postingDepth_;
  // Entries added by a call-back land past `count` and wait for the next post.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // Looked up afresh each round, since a call-back may have moved the entries.
    Entry& entry = entries_[i];
    if (entry.removed || entry.name != name) continue;
    if (!entry.handler) {
      entry.removed = true;  // its target is gone
      continue;
    }
    // The null test matters when `object` is null: a sender that is gone would otherwise compare
    // equal to it.
    if (entry.hasSender && (entry.sender.get() == nullptr || entry.sender.get() != object)) continue;
    // A copy, because the call-back may grow `entries_` and move the entry.
    const Observer handler = entry.handler;
    handler(object);
  }
  --postingDepth_;
  compactIfIdle();
}

int NotificationCenter::observerCount(const std::string& name) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return isLive(entry) && entry.name == name;
  }));
}

void NotificationCenter::compactIfIdle() {
  if (postingDepth_ > 0) return;  // indices of the running posts must stay valid
  // std::erase_if keeps the remaining entries in order, and with it the calling order.
  std::erase_if(entries_, [](const Entry& entry) { return entry.removed || !entry.handler; });
}

}  // namespace engine
