// Interval actions that change a node's opacity (0 to 255). Nodes without an
// opacity of their own ignore them. Engine thread only.
#pragma once

#include <cstdint>

#include "engine/scene/Action.h"

namespace engine {

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool init(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override;

 protected:
  uint8_t start_ = 255;
  uint8_t end_ = 255;
};

// Fades from transparent to 255, whatever the opacity before: a node shown
// at full opacity fades in rather than popping up.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  void startWithTarget(Node* target) override;
  FadeTo* reverse() const override;
  FadeIn* clone() const override;
};

// Fades to 0.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeTo* reverse() const override;
  FadeOut* clone() const override;
};

}  // namespace engine
