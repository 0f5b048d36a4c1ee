// Offers each touch to the targeted handlers: lower priority value first,
// equal priorities the latest registered first; a swallowing claim hides the
// touch from the handlers after it. The director owns the one dispatcher; the
// host feeds it touches in design points between frames. Engine thread only.
//
// Costs: a handler is found through a map from its address; handlers are
// listed per priority, latest first, so registering and removing cost the
// same however many there are; began asks the handlers in order until one
// swallows, and moved, ended and cancelled go through the touch's own list
// of claimers only.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <vector>

#include "engine/base/AddressMap.h"
#include "engine/base/RefPtr.h"
#include "engine/base/SlotPool.h"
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
    for (const Group& group : groups_) {
      for (uint32_t slot = group.head; slot != NO_SLOT; slot = Listed::next(entries_, slot)) {
        if (!entries_[slot].removed) visit(entries_[slot].owner.get());
      }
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
    int priority = 0;        // as last set
    int listedPriority = 0;  // the group it is listed in (a change made during a dispatch waits)
    uint64_t stamp = 0;      // registration order; later ones serve first on ties
    uint32_t claims = 0;     // bit i: claimed the touch in slot i
    bool swallows = false;
    bool removed = false;
    bool listed = false;     // in its group (not while its registration waits)
    bool moving = false;     // in moves_
    SlotLinks links;         // its group's list, latest registered first
  };
  using Listed = SlotList<Entry, &Entry::links>;
  // The handlers of one priority; groups_ is sorted by priority.
  struct Group {
    int priority = 0;
    uint32_t head = NO_SLOT;
  };
  struct Slot {
    Touch touch;
    bool active = false;
    std::vector<uint32_t> claimers;  // entry slots, in serving order
  };

  int findSlot(int id) const;
  // The entry slot of a registered delegate, or NO_SLOT.
  uint32_t entryOf(const TouchDelegate* delegate) const;
  bool servedBefore(uint32_t a, uint32_t b) const;
  // Puts the entry into the group of its priority, after the later registered.
  void list(uint32_t entry);
  void unlist(uint32_t entry);
  // Puts each touch's claimers back in serving order after priorities changed.
  void sortClaimers();
  void dispatchClaimed(int slot, Phase phase);
  // A later phase of a touch already followed; unknown ids are ignored.
  void handleFollowedTouch(int id, Vec2 location, Phase phase);
  // Brings in registrations, priority changes and removals made during a
  // dispatch (or just now, outside one).
  void finishDispatch();
  // Frees the removed entries, then releases their owners.
  void freeRemoved();
  void cancelAll();

  SlotPool<Entry> entries_;
  AddressMap<uint32_t> byDelegate_;  // registered delegate -> its entry slot
  std::vector<Group> groups_;
  std::vector<uint32_t> pending_;  // registered during a dispatch
  std::vector<uint32_t> moves_;    // priority changed during a dispatch
  std::vector<uint32_t> removed_;  // removed, not yet freed
  std::vector<RefPtr<Ref>> released_;
  std::array<Slot, MAX_TOUCHES> slots_{};
  uint64_t nextStamp_ = 0;
  int dispatchDepth_ = 0;
  bool enabled_ = true;
};

}  // namespace engine
