// Offers each touch to the targeted handlers: lower priority value first,
// equal priorities the latest registered first; a swallowing claim hides the
// touch from the handlers after it. The director owns the one dispatcher; the
// host feeds it touches in design points between frames. Engine thread only.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"

namespace engine {

class TouchDispatcher {
 public:
  // Touches followed at the same time; more fingers are ignored.
  static constexpr size_t MAX_TOUCHES = 16;

  TouchDispatcher();

  // Registers `delegate`; `owner` (the object the delegate belongs to, usually
  // the node itself) is retained while registered, so the delegate stays valid
  // until it is removed. Registering during a dispatch takes effect after it.
  // A delegate already registered is left as it is.
  void addTargetedDelegate(TouchDelegate* delegate, Ref* owner, int priority, bool swallows);
  template <class T>
    requires std::derived_from<T, TouchDelegate> && std::derived_from<T, Ref>
  void addTargetedDelegate(T* delegate, int priority, bool swallows) {
    addTargetedDelegate(delegate, static_cast<Ref*>(delegate), priority, swallows);
  }
  // Unregisters and drops the delegate's claims. During a dispatch it is
  // skipped at once and released when the dispatch ends.
  void removeDelegate(TouchDelegate* delegate);
  void removeAllDelegates();
  // Moves the delegate to its new place among the handlers (ties keep their
  // registration order); during a dispatch the order changes after it.
  void setPriority(TouchDelegate* delegate, int priority);
  bool isRegistered(const TouchDelegate* delegate) const;
  // The delegate's priority, or 0 when it is not registered.
  int priorityOf(const TouchDelegate* delegate) const;
  // Calls `visit` with the owner of every registered handler, in serving
  // order (for tools that look for what can be touched).
  template <class Visit>
  void forEachOwner(Visit&& visit) const {
    for (const Entry& entry : entries_) {
      if (!entry.removed) visit(entry.owner.get());
    }
  }

  // While off, new touches are dropped; turning it off cancels every claim.
  void setDispatchEnabled(bool enabled);
  bool isDispatchEnabled() const { return enabled_; }

  // Host entry points: one finger's phase at a location in design points.
  void handleTouchBegan(int id, Vec2 location);
  void handleTouchMoved(int id, Vec2 location);
  void handleTouchEnded(int id, Vec2 location);
  void handleTouchCancelled(int id, Vec2 location);

 private:
  enum class Phase { Moved, Ended, Cancelled };
  struct Entry {
    TouchDelegate* delegate = nullptr;
    RefPtr<Ref> owner;
    int priority = 0;
    uint64_t stamp = 0;        // registration order; later ones serve first on ties
    uint32_t claims = 0;       // bit i: claimed the touch in slot i
    bool swallows = false;
    bool removed = false;
  };
  struct Slot {
    Touch touch;
    bool active = false;
  };

  int findSlot(int id) const;
  Entry* findEntry(const TouchDelegate* delegate);
  const Entry* findEntry(const TouchDelegate* delegate) const;
  void insertSorted(Entry entry);
  void dispatchClaimed(int slot, Phase phase);
  // A later phase of a touch already followed; unknown ids are ignored.
  void handleFollowedTouch(int id, Vec2 location, Phase phase);
  // Brings in registrations, removals and re-sorts made during a dispatch.
  void finishDispatch();
  // Drops removed entries, then releases their owners.
  void eraseRemoved();
  void cancelAll();

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;
  std::vector<RefPtr<Ref>> released_;
  std::array<Slot, MAX_TOUCHES> slots_{};
  uint64_t nextStamp_ = 0;
  int dispatchDepth_ = 0;
  bool needsSort_ = false;
  bool enabled_ = true;
};

}  // namespace engine
