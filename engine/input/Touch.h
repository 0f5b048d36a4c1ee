// One finger on the screen, in design points (origin bottom-left, y up).
// A small value owned by the touch dispatcher and handed to handlers by
// reference; handlers that need it later copy it. Engine thread only.
#pragma once

#include "engine/math/Geometry.h"

namespace engine {

class Touch {
 public:
  Touch() = default;
  Touch(int id, Vec2 start) : id_(id), location_(start), previous_(start), start_(start) {}

  int getID() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }

  // The finger moved to `location`; the old one becomes the previous location.
  void moveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_ = -1;
  Vec2 location_;
  Vec2 previous_;
  Vec2 start_;
};

// A targeted touch handler. Moved, ended and cancelled reach it only for
// touches it claimed by returning true from touchBegan.
class TouchDelegate {
 public:
  virtual ~TouchDelegate() = default;
  virtual bool touchBegan(const Touch& touch) = 0;
  virtual void touchMoved(const Touch& /*touch*/) {}
  virtual void touchEnded(const Touch& /*touch*/) {}
  virtual void touchCancelled(const Touch& /*touch*/) {}
};

}  // namespace engine
