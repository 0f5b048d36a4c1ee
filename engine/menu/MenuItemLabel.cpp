/*
 * Keeps one label as the child that shows the item, and turns selection into a scale change and
 * the enabled state into a colour change.
 */
#include "engine/menu/MenuItemLabel.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback) {
  return createWith<MenuItemLabel>([&](MenuItemLabel& item) { return item.initWithLabel(label, callback); });
}

bool MenuItemLabel::initWithLabel(Node* label, const Callback& callback) {
  if (!initWithCallback(callback)) return false;
  setLabel(label);
  return true;
}

void MenuItemLabel::setLabel(Node* label) {
  if (label_.get() == label) return;
  // Must come before label_ is overwritten, which is the only record of which child to take out.
  if (label_) removeChild(label_.get(), true);
  label_ = label;
  if (label) {
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(0, 0);
    label->setColor(isEnabled() ? color_ : disabledColor_);
    addChild(label);
  }
  setContentSize(label ? label->getContentSize() : Size());
}

void MenuItemLabel::selected() {
  // Saved only on the first call, so a repeated selection stays at 1.2 times the normal scale
  // instead of reaching 1.44.
  if (!isSelected()) normalScale_ = getScale();
  MenuItem::selected();
  setScale(normalScale_ * SELECTED_SCALE);
}

void MenuItemLabel::unselected() {
  // Tested before the base class clears the flag; an item that was not selected keeps its present
  // scale.
  if (isSelected()) setScale(normalScale_);
  MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  if (label_) label_->setColor(enabled ? color_ : disabledColor_);
}

void MenuItemLabel::setColor(const Color3B& color) {
  color_ = color;
  // While disabled the colour is only remembered; setEnabled applies it later.
  if (label_ && isEnabled()) label_->setColor(color);
}

}  // namespace engine
