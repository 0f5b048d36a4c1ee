// The one listener object on which a node's handlers are called. Installing
// a handler with a target makes that the node's target; a null target binds
// the handler to the node's current target when that is of the handler's
// class (else the handler stays unset). Each handler is an engine::Handler,
// so it holds its target weakly and is skipped once the target is gone.
#pragma once

#include "engine/base/Handler.h"
#include "engine/base/RefPtr.h"

class KQHandlerTarget {
 public:
  template <class U, class R, class... Args>
  engine::Handler<R(Args...)> bind(U* target, R (U::*member)(Args...)) {
    if (target) target_ = static_cast<engine::Ref*>(target);
    U* bound = target ? target : dynamic_cast<U*>(target_.get());
    return bound ? engine::Handler<R(Args...)>(bound, member) : engine::Handler<R(Args...)>();
  }
  engine::Ref* get() const { return target_.get(); }

 private:
  engine::WeakRef<engine::Ref> target_;
};
