// A reference-counted string: the object a notification carries when its
// payload is text (for example the part of a bridge answer after the ",").
// Immutable once created, so it may be read from any thread.
#pragma once

#include <string>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

class StringObject : public Ref {
 public:
  // Autoreleased; null only when memory runs out.
  static StringObject* create(std::string text) {
    return createWith<StringObject>([&](StringObject& object) {
      object.text_ = std::move(text);
      return true;
    });
  }

  const std::string& string() const { return text_; }

 private:
  template <class T, class Init>
  friend T* createWith(Init&& init);
  StringObject() = default;

  std::string text_;
};

}  // namespace engine
