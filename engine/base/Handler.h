// A (target object, member function) pair: the one representation of every
// call-back in the engine and the game (timers, call-function actions, touch
// events, bridge receivers, observers). The target is held weakly; calling a
// handler whose target is gone is skipped and logged at debug level.
#pragma once

#include <concepts>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace engine {

template <class Signature>
class Handler;

template <class R, class... Args>
class Handler<R(Args...)> {
 public:
  Handler() = default;

  // `T` is the target's class, `U` the class that declares the member function.
  template <class T, class U>
    requires std::derived_from<T, U> && std::derived_from<T, Ref>
  Handler(T* target, R (U::*member)(Args...)) {
    static_assert(sizeof(member) <= kStorage, "member pointer too large");
    if (!target || !member) return;
    target_ = target;
    std::memcpy(member_, &member, sizeof(member));
    invoke_ = [](Ref* object, const unsigned char* raw, Args... args) -> R {
      R (U::*fn)(Args...);
      std::memcpy(&fn, raw, sizeof(fn));
      return (static_cast<U*>(static_cast<T*>(object))->*fn)(std::forward<Args>(args)...);
    };
  }

  // True when a member is set and the target is still alive.
  explicit operator bool() const { return invoke_ && target_.get(); }
  bool isSet() const { return invoke_ != nullptr; }
  Ref* target() const { return target_.get(); }

  // Calls the member on the target; a gone target yields R{} with a debug line.
  R operator()(Args... args) const {
    Ref* object = target_.get();
    if (!invoke_ || !object) {
      if (invoke_) logDebug("Handler", "skipped a call-back whose target is gone");
      if constexpr (!std::is_void_v<R>) return R{};
      else return;
    }
    return invoke_(object, member_, std::forward<Args>(args)...);
  }

  // Same target and same member function (used to find an existing timer).
  bool sameAs(const Handler& other) const {
    return invoke_ == other.invoke_ && target_.identity() == other.target_.identity() &&
           std::memcmp(member_, other.member_, kStorage) == 0;
  }
  bool hasTarget(const void* object) const { return target_.identity() == object; }

  void reset() { *this = Handler(); }

 private:
  static constexpr size_t kStorage = 2 * sizeof(void*);
  using Invoker = R (*)(Ref*, const unsigned char*, Args...);

  WeakRef<Ref> target_;
  alignas(void*) unsigned char member_[kStorage] = {};
  Invoker invoke_ = nullptr;
};

}  // namespace engine
