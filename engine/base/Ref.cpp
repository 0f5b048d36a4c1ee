#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() {
  if (anchor_) anchor_->object.store(nullptr, std::memory_order_release);
}

void Ref::retain() { refCount_.fetch_add(1, std::memory_order_relaxed); }

void Ref::release() {
  const int before = refCount_.fetch_sub(1, std::memory_order_acq_rel);
  assert(before > 0 && "release of a dead object");
  if (before == 1) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::shared().add(this);
  return this;
}

const std::shared_ptr<detail::WeakAnchor>& Ref::weakAnchor() {
  if (!anchor_) {
    anchor_ = std::make_shared<detail::WeakAnchor>();
    anchor_->object.store(this, std::memory_order_release);
  }
  return anchor_;
}

AutoreleasePool& AutoreleasePool::shared() {
  // Never destroyed: objects still pending at exit stay reachable through it
  // (the leak checker counts them as held, which they are), and no static
  // destructor drains them after the singletons they touch are gone.
  static AutoreleasePool* const pool = new AutoreleasePool();
  return *pool;
}

void AutoreleasePool::drain() {
  // Objects released here may autorelease others; keep going until empty.
  // Both vectors keep their capacity, so a steady frame allocates nothing.
  while (!objects_.empty()) {
    draining_.swap(objects_);
    for (Ref* object : draining_) object->release();
    draining_.clear();
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
