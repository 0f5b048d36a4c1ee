// Owning and weak smart pointers for Ref objects. RefPtr retains on
// assignment and releases on reset; WeakRef reads null once the object is gone.
#pragma once

#include <cstddef>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* object) : ptr_(object) { if (ptr_) ptr_->retain(); }
  RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
  RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(const RefPtr& other) { reset(other.ptr_); return *this; }
  RefPtr& operator=(RefPtr&& other) noexcept {
    if (this != &other) { reset(); ptr_ = std::exchange(other.ptr_, nullptr); }
    return *this;
  }
  RefPtr& operator=(T* object) { reset(object); return *this; }

  void reset(T* object = nullptr) {
    if (object) object->retain();
    T* old = std::exchange(ptr_, object);
    if (old) old->release();
  }
  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.ptr_ == b.ptr_; }
  friend bool operator==(const RefPtr& a, const T* b) { return a.ptr_ == b; }

 private:
  T* ptr_ = nullptr;
};

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* object) { assign(object); }
  WeakRef& operator=(T* object) { assign(object); return *this; }

  // The object, or null once it has been destroyed.
  T* get() const {
    return anchor_ && anchor_->object.load(std::memory_order_acquire) ? ptr_ : nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // True when set to an object that has since been destroyed.
  bool expired() const { return anchor_ && !get(); }
  void reset() { anchor_.reset(); ptr_ = nullptr; }
  // The pointer it was set to, alive or not (for identity comparisons only).
  const void* identity() const { return ptr_; }

 private:
  void assign(T* object) {
    ptr_ = object;
    if (object) {
      anchor_ = static_cast<Ref*>(object)->weakAnchor();
    } else {
      anchor_.reset();
    }
  }
  std::shared_ptr<detail::WeakAnchor> anchor_;
  T* ptr_ = nullptr;
};

}  // namespace engine
