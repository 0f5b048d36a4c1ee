// The call-back action: calls a handler (target object + member function) at
// its point of a sequence, in one of three forms: plain, with the node the
// action runs on, or with that node and a data pointer. A handler whose
// target object is gone is skipped. Engine thread only.
#pragma once

#include "engine/base/Handler.h"
#include "engine/scene/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
 public:
  using Plain = Handler<void()>;
  using WithNode = Handler<void(Node*)>;
  using WithNodeAndData = Handler<void(Node*, void*)>;

  static CallFunc* create(const Plain& handler);
  static CallFunc* create(const WithNode& handler);
  static CallFunc* create(const WithNodeAndData& handler, void* data);
  template <class T, class U>
  static CallFunc* create(T* object, void (U::*member)()) {
    return create(Plain(object, member));
  }
  template <class T, class U>
  static CallFunc* create(T* object, void (U::*member)(Node*)) {
    return create(WithNode(object, member));
  }
  template <class T, class U>
  static CallFunc* create(T* object, void (U::*member)(Node*, void*), void* data) {
    return create(WithNodeAndData(object, member), data);
  }

  bool init() { return true; }
  void update(float t) override;
  // Calling back is its own reverse.
  CallFunc* reverse() const override { return clone(); }
  CallFunc* clone() const override;

 private:
  Plain plain_;
  WithNode withNode_;
  WithNodeAndData withNodeAndData_;
  void* data_ = nullptr;
};

}  // namespace engine
