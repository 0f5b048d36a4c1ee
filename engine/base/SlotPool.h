// Items addressed by a stable 32-bit slot number: a released slot is reused
// by a later add, so a pool that has grown to its working size allocates
// nothing more. Items may also be threaded into intrusive doubly linked
// lists (SlotLinks members), which cost nothing to join or leave. Adding may
// move the items: hold slot numbers, not references, across calls that may
// add. Engine thread only.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

inline constexpr uint32_t NO_SLOT = 0xffffffffu;

template <class T>
class SlotPool {
 public:
  uint32_t add(T item) {
    if (free_.empty()) {
      items_.push_back(std::move(item));
      return static_cast<uint32_t>(items_.size() - 1);
    }
    const uint32_t slot = free_.back();
    free_.pop_back();
    items_[slot] = std::move(item);
    return slot;
  }
  // The item is reset to T{} at once (releasing what it held).
  void release(uint32_t slot) {
    items_[slot] = T{};
    free_.push_back(slot);
  }
  void reserve(size_t count) {
    items_.reserve(count);
    free_.reserve(count);
  }
  T& operator[](uint32_t slot) { return items_[slot]; }
  const T& operator[](uint32_t slot) const { return items_[slot]; }

 private:
  std::vector<T> items_;
  std::vector<uint32_t> free_;
};

struct SlotLinks {
  uint32_t prev = NO_SLOT;
  uint32_t next = NO_SLOT;
};

// A list of pool items threaded through their `Links` member; `head` is the
// list's first slot (NO_SLOT when empty).
template <class T, SlotLinks T::*Links>
class SlotList {
 public:
  // Puts `slot` after `after`, or first when `after` is NO_SLOT.
  static void insertAfter(SlotPool<T>& pool, uint32_t& head, uint32_t after, uint32_t slot) {
    SlotLinks& links = pool[slot].*Links;
    links.prev = after;
    links.next = after == NO_SLOT ? head : (pool[after].*Links).next;
    if (links.next != NO_SLOT) (pool[links.next].*Links).prev = slot;
    if (after == NO_SLOT) {
      head = slot;
    } else {
      (pool[after].*Links).next = slot;
    }
  }
  static void pushFront(SlotPool<T>& pool, uint32_t& head, uint32_t slot) { insertAfter(pool, head, NO_SLOT, slot); }
  static void unlink(SlotPool<T>& pool, uint32_t& head, uint32_t slot) {
    SlotLinks& links = pool[slot].*Links;
    if (links.prev == NO_SLOT) {
      head = links.next;
    } else {
      (pool[links.prev].*Links).next = links.next;
    }
    if (links.next != NO_SLOT) (pool[links.next].*Links).prev = links.prev;
    links = SlotLinks{};
  }
  static uint32_t next(const SlotPool<T>& pool, uint32_t slot) { return (pool[slot].*Links).next; }
};

}  // namespace engine
