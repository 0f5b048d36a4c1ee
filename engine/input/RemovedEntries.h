// The clean-up the key dispatcher runs after a dispatch: entries marked
// removed leave their lists, and only then are their owners released, since
// the last reference to a node may go there and its destructor may call back
// into the dispatcher.
#pragma once

#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

// `Entry` has a `bool removed` and a `RefPtr<Ref> owner`; `released` is a
// reused buffer, empty on return.
template <class Entry>
void eraseRemovedEntries(std::vector<Entry>& entries, std::vector<Entry>& pending, std::vector<RefPtr<Ref>>& released) {
  for (auto* list : {&entries, &pending}) {
    size_t kept = 0;
    for (Entry& entry : *list) {
      if (entry.removed) {
        released.push_back(std::move(entry.owner));
      } else {
        (*list)[kept++] = std::move(entry);
      }
    }
    list->resize(kept);
  }
  while (!released.empty()) {
    RefPtr<Ref> owner = std::move(released.back());
    released.pop_back();
  }
}

}  // namespace engine
