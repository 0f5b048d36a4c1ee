// The reference-counted base of every engine object, with the per-frame
// autorelease pool and weak references. Counts are atomic so an object built
// on a worker thread can be handed over; autorelease is engine-thread only.
#pragma once

#include <atomic>
#include <memory>
#include <new>
#include <vector>

namespace engine {

class Ref;

namespace detail {
// Shared between an object and its weak references; cleared when the object dies.
struct WeakAnchor {
  std::atomic<Ref*> object{nullptr};
};
}  // namespace detail

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain();
  // Drops one reference; the object is destroyed when the count reaches zero.
  void release();
  // Hands one reference to the autorelease pool, which drops it at the end of the frame.
  Ref* autorelease();
  int referenceCount() const { return refCount_.load(std::memory_order_relaxed); }
  // Makes now what the object's weak references share (otherwise made with
  // the first one), so that the first timer or call-back aimed at an object
  // made ahead of time allocates nothing while a scene runs.
  void prepareWeakReferences() { weakAnchor(); }

 protected:
  Ref() = default;
  virtual ~Ref();

 private:
  template <class T>
  friend class WeakRef;
  const std::shared_ptr<detail::WeakAnchor>& weakAnchor();

  std::atomic<int> refCount_{1};
  std::shared_ptr<detail::WeakAnchor> anchor_;
};

// Objects autoreleased during a frame; drained once per frame after drawing.
class AutoreleasePool {
 public:
  static AutoreleasePool& shared();
  void add(Ref* object) { objects_.push_back(object); }
  // Releases every pending object (objects released here may autorelease more).
  void drain();
  bool contains(const Ref* object) const;

 private:
  std::vector<Ref*> objects_;
  std::vector<Ref*> draining_;
};

// Two-phase creation: construct, run `init`; on success autorelease and return,
// on failure destroy and return null.
template <class T, class Init>
T* createWith(Init&& init) {
  T* object = new (std::nothrow) T();
  if (!object) return nullptr;
  if (!init(*object)) {
    object->release();
    return nullptr;
  }
  object->autorelease();
  return object;
}

template <class T>
T* createDefault() {
  return createWith<T>([](T& t) { return t.init(); });
}

}  // namespace engine
