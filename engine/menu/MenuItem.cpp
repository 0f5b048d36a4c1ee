#include "engine/menu/MenuItem.h"

namespace engine {

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

MenuItem* MenuItem::create(const Callback& callback) {
  return createWith<MenuItem>([&](MenuItem& item) { return item.initWithCallback(callback); });
}

bool MenuItem::initWithCallback(const Callback& callback) {
  if (!init()) return false;
  callback_ = callback;
  return true;
}

void MenuItem::activate() {
  if (!enabled_) return;
  // The handler may remove this item (or its whole menu); keep it alive for the call.
  const RefPtr<MenuItem> keepAlive(this);
  callback_(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

}  // namespace engine
