// One-step actions that change their node at a point of a sequence: show,
// hide, toggle visibility, place at a point, remove from the parent. Each
// takes effect once, at its first step (also when that step's dt is 0).
// Engine thread only.
#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

class Show : public ActionInstant {
 public:
  static Show* create();
  bool init() { return true; }
  void update(float t) override;
  ActionInstant* reverse() const override;
  Show* clone() const override { return create(); }
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  bool init() { return true; }
  void update(float t) override;
  ActionInstant* reverse() const override;
  Hide* clone() const override { return create(); }
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  bool init() { return true; }
  void update(float t) override;
  ToggleVisibility* reverse() const override { return create(); }
  ToggleVisibility* clone() const override { return create(); }
};

// Sets the position in the parent's space.
class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  bool init(const Vec2& position);
  void update(float t) override;
  Place* clone() const override { return create(position_); }

 private:
  Vec2 position_;
};

// Removes the node from its parent; with cleanup its actions (this one and
// the sequence that holds it included) and timers stop.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  bool init(bool cleanup);
  void update(float t) override;
  RemoveSelf* clone() const override { return create(cleanup_); }

 private:
  bool cleanup_ = true;
};

}  // namespace engine
