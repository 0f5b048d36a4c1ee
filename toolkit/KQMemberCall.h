// A member function of some listener class, called on whatever object is the
// node's one shared handler target. The target's class is checked at call
// time, so a handler installed for one class never runs on another.
#pragma once

#include <concepts>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/base/Ref.h"

template <class Signature>
class KQMemberCall;

template <class R, class... Args>
class KQMemberCall<R(Args...)> {
 public:
  KQMemberCall() = default;

  template <class U>
    requires std::derived_from<U, engine::Ref>
  KQMemberCall(R (U::*member)(Args...)) {
    static_assert(sizeof(member) <= kStorage, "member pointer too large");
    if (!member) return;
    std::memcpy(member_, &member, sizeof(member));
    invoke_ = [](engine::Ref* target, const unsigned char* raw, bool& called, Args... args) -> R {
      U* object = dynamic_cast<U*>(target);
      if (!object) {
        if constexpr (std::is_void_v<R>) return;
        else return R{};
      }
      R (U::*fn)(Args...);
      std::memcpy(&fn, raw, sizeof(fn));
      called = true;
      return (object->*fn)(std::forward<Args>(args)...);
    };
  }

  bool isSet() const { return invoke_ != nullptr; }

  // Calls the member on `target`; `fallback` when unset, the target is null
  // or of another class.
  template <class Fallback = R>
    requires(!std::is_void_v<R>)
  R callOr(engine::Ref* target, Fallback fallback, Args... args) const {
    if (!invoke_ || !target) return fallback;
    bool called = false;
    R result = invoke_(target, member_, called, std::forward<Args>(args)...);
    return called ? result : fallback;
  }
  void call(engine::Ref* target, Args... args) const
    requires std::is_void_v<R>
  {
    if (!invoke_ || !target) return;
    bool called = false;
    invoke_(target, member_, called, std::forward<Args>(args)...);
  }

 private:
  static constexpr size_t kStorage = 2 * sizeof(void*);
  using Invoker = R (*)(engine::Ref*, const unsigned char*, bool&, Args...);

  alignas(void*) unsigned char member_[kStorage] = {};
  Invoker invoke_ = nullptr;
};
