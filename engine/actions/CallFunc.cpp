/*
 * Each create form fills one of three handlers, and update calls whichever is set. The data
 * pointer is kept and cloned as a bare pointer, so what it points to must outlive its use by the
 * handler.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(const Plain& handler) {
  return createWith<CallFunc>([&](CallFunc& a) {
    a.plain_ = handler;
    return a.init();
  });
}

CallFunc* CallFunc::create(const WithNode& handler) {
  return createWith<CallFunc>([&](CallFunc& a) {
    a.withNode_ = handler;
    return a.init();
  });
}

CallFunc* CallFunc::create(const WithNodeAndData& handler, void* data) {
  return createWith<CallFunc>([&](CallFunc& a) {
    a.withNodeAndData_ = handler;
    a.data_ = data;
    return a.init();
  });
}

void CallFunc::update(float /*t*/) {
  // The handler may stop this action (clearing target_), so read it first.
  Node* node = target_;
  if (plain_.isSet()) plain_();
  if (withNode_.isSet()) withNode_(node);
  if (withNodeAndData_.isSet()) withNodeAndData_(node, data_);
}

CallFunc* CallFunc::clone() const {
  return createWith<CallFunc>([&](CallFunc& a) {
    // All three are copied, so the clone keeps its form without checking which one is set.
    a.plain_ = plain_;
    a.withNode_ = withNode_;
    a.withNodeAndData_ = withNodeAndData_;
    a.data_ = data_;
    return a.init();
  });
}

}  // namespace engine
