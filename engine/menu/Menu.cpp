#include "engine/menu/Menu.h"

#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create() { return createDefault<Menu>(); }

bool Menu::init() {
  if (!Layer::init()) return false;
  // Items are placed around the window's centre unless the menu is moved.
  const Size window = Director::shared().getWinSize();
  setPosition(window.width / 2, window.height / 2);
  setTouchPriority(DEFAULT_TOUCH_PRIORITY);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

bool Menu::isShownOnScreen() const {
  for (const Node* node = this; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

MenuItem* Menu::itemForTouch(Vec2 worldPoint) const {
  const auto& children = getChildren();
  // Last drawn is on top, so it is asked first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(it->get());
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    const Vec2 local = item->convertToNodeSpace(worldPoint);
    const Size size = item->getContentSize();
    if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
  }
  return nullptr;
}

void Menu::select(MenuItem* item) {
  if (selectedItem_.get() == item) return;
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_ = item;
  if (item) item->selected();
}

bool Menu::touchBegan(const Touch& touch) {
  if (tracking_ || !enabled_ || !isShownOnScreen()) return false;
  MenuItem* item = itemForTouch(touch.getLocation());
  if (!item) return false;
  tracking_ = true;
  select(item);
  return true;
}

void Menu::touchMoved(const Touch& touch) {
  if (tracking_) select(itemForTouch(touch.getLocation()));
}

void Menu::touchEnded(const Touch& touch) {
  if (!tracking_) return;
  tracking_ = false;
  const RefPtr<MenuItem> item = selectedItem_;
  select(nullptr);
  // Only a release on the item still selected activates it (not one that
  // was disabled or taken out of the menu meanwhile).
  if (item && item.get() == itemForTouch(touch.getLocation())) item->activate();
}

void Menu::touchCancelled(const Touch& /*touch*/) {
  tracking_ = false;
  select(nullptr);
}

void Menu::onExit() {
  tracking_ = false;
  select(nullptr);
  Layer::onExit();
}

}  // namespace engine
