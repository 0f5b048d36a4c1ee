// Named notifications: observers (a handler on a target, a name and an
// optional sender) run at once, in the order they were added, when a
// notification of that name is posted. Observers may add or remove observers
// from inside a call-back; observers whose target is gone are skipped and
// dropped. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Handler.h"
#include "engine/base/RefPtr.h"

namespace engine {

class NotificationCenter {
 public:
  using Observer = Handler<void(Ref*)>;

  static NotificationCenter& shared();

  // With a sender, only notifications posted with that object reach the
  // observer. Adding the same handler for the same name and sender again
  // does nothing. An observer added during a post first hears the next post.
  void addObserver(Observer handler, const std::string& name, Ref* sender = nullptr);
  // Every observer of `target` for `name`.
  void removeObserver(const Ref* target, const std::string& name);
  // Every observer of `target`; answers how many there were.
  int removeAllObservers(const Ref* target);

  // Calls each matching observer with `object`, which stays alive until the
  // last observer has run.
  void postNotification(const std::string& name, Ref* object = nullptr);

  // Live observers of `name` (for tests and diagnostics).
  int observerCount(const std::string& name) const;

 private:
  struct Entry {
    Observer handler;
    std::string name;
    WeakRef<Ref> sender;
    bool hasSender = false;
    bool removed = false;
  };
  bool isLive(const Entry& entry) const { return !entry.removed && static_cast<bool>(entry.handler); }
  void compactIfIdle();

  std::vector<Entry> entries_;
  int postingDepth_ = 0;
};

}  // namespace engine
