// The base of menu items: a node that a Menu selects while a finger is on
// it and activates when the finger lifts inside it, calling its handler with
// itself. Enabled by default; a disabled item is never selected. Anchor
// (0.5, 0.5). Owned by its menu; engine thread only.
#pragma once

#include "engine/base/Handler.h"
#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = Handler<void(Ref*)>;

  MenuItem();
  static MenuItem* create(const Callback& callback);
  bool initWithCallback(const Callback& callback);

  void setCallback(const Callback& callback) { callback_ = callback; }
  const Callback& getCallback() const { return callback_; }

  // Calls the handler with this item when enabled.
  virtual void activate();
  // The finger came onto / left the item.
  virtual void selected();
  virtual void unselected();
  bool isSelected() const { return selected_; }

  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  // The item's content rectangle in its parent's space (where touches hit it).
  Rect rect() const { return getBoundingBox(); }

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace engine
