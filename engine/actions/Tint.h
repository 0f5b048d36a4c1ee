// Interval actions that change a node's colour: to a colour, or by signed
// channel offsets (results kept within 0..255). Nodes without a colour of
// their own ignore them. Engine thread only.
#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/scene/Action.h"

namespace engine {

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, const Color3B& color);
  bool init(float duration, const Color3B& color);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  TintTo* clone() const override;

 private:
  Color3B start_;
  Color3B end_;
};

class TintBy : public ActionInterval {
 public:
  static TintBy* create(float duration, int deltaRed, int deltaGreen, int deltaBlue);
  bool init(float duration, int deltaRed, int deltaGreen, int deltaBlue);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  TintBy* reverse() const override;
  TintBy* clone() const override;

 private:
  int delta_[3] = {0, 0, 0};
  Color3B start_;
};

}  // namespace engine
