// A layer of menu items that handles their touches: a targeted, swallowing
// touch handler (priority -128 by default). A touch that begins on a
// visible, enabled item selects it; moving selects the item under the
// finger (or none); lifting activates the item still selected. A menu that
// is disabled, or hidden itself or through an ancestor, takes no touch.
// Like other layers it ignores its anchor for positioning. Owned by its
// parent; engine thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Layer.h"

namespace engine {

class Menu : public Layer {
 public:
  static constexpr int DEFAULT_TOUCH_PRIORITY = -128;

  static Menu* create();
  bool init() override;

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // The item under the finger now, if any.
  MenuItem* getSelectedItem() const { return selectedItem_.get(); }

  bool touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;

  void onExit() override;

 private:
  // The topmost visible, enabled item child under the point (world space).
  MenuItem* itemForTouch(Vec2 worldPoint) const;
  bool isShownOnScreen() const;
  void select(MenuItem* item);

  RefPtr<MenuItem> selectedItem_;
  bool tracking_ = false;
  bool enabled_ = true;
};

}  // namespace engine
