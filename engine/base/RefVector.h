// An ordered array that keeps its elements alive: each element is retained
// on insertion and released on removal, on clear and with the array.
// Engine-thread container; iterate with `for (T* item : vector)`.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

template <class T>
class RefVector {
 public:
  using const_iterator = typename std::vector<T*>::const_iterator;

  RefVector() = default;
  RefVector(const RefVector& other) : items_(other.items_) { retainAll(); }
  RefVector(RefVector&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
  RefVector& operator=(const RefVector& other) {
    if (this != &other) {
      RefVector copy(other);
      swap(copy);
    }
    return *this;
  }
  RefVector& operator=(RefVector&& other) noexcept {
    if (this != &other) {
      RefVector taken(std::move(other));
      swap(taken);
    }
    return *this;
  }
  ~RefVector() { clear(); }

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void reserve(size_t capacity) { items_.reserve(capacity); }
  T* at(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
  T* front() const { return items_.empty() ? nullptr : items_.front(); }
  T* back() const { return items_.empty() ? nullptr : items_.back(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  // Position of the first occurrence, or -1.
  long indexOf(const T* item) const {
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
  }
  bool contains(const T* item) const { return indexOf(item) >= 0; }

  // Null items are not stored.
  void pushBack(T* item) {
    if (!item) return;
    item->retain();
    items_.push_back(item);
  }
  // An index past the end appends.
  void insert(size_t index, T* item) {
    if (!item) return;
    item->retain();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), item);
  }
  void replace(size_t index, T* item) {
    if (!item || index >= items_.size()) return;
    item->retain();
    T* old = items_[index];
    items_[index] = item;
    old->release();
  }

  // Removals take the element out before releasing it, so a destructor that
  // reaches back into this array sees it consistent.
  void erase(size_t index) {
    if (index >= items_.size()) return;
    T* item = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    item->release();
  }
  // Removes the first occurrence; answers whether there was one.
  bool eraseObject(const T* item) {
    const long index = indexOf(item);
    if (index < 0) return false;
    erase(static_cast<size_t>(index));
    return true;
  }
  void popBack() {
    if (!items_.empty()) erase(items_.size() - 1);
  }
  // Keeps the capacity, so an array refilled every frame does not allocate.
  void clear() {
    while (!items_.empty()) popBack();
  }
  void swap(RefVector& other) noexcept { items_.swap(other.items_); }

 private:
  void retainAll() {
    for (T* item : items_) item->retain();
  }

  std::vector<T*> items_;
};

}  // namespace engine
