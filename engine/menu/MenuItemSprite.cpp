/*
 * Holds up to three image nodes as children at the same spot and shows at most one of them.
 * Changes of image, selection or enabled state all end in updateImagesVisibility, which works out
 * the choice afresh from the current state. Colour and opacity are stored in the item as well as
 * passed on, so an image set later takes them too.
 */
#include "engine/menu/MenuItemSprite.h"

#include <initializer_list>

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
  return createWith<MenuItemSprite>(
      [&](MenuItemSprite& item) { return item.initWithImages(normal, selected, disabled, callback); });
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
  if (!initWithCallback(callback)) return false;
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

// Works on whichever of the three members is passed as the slot. The old child is removed while
// the slot still points to it, and the final refresh hides the new image if the state does not
// call for it.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
  if (slot.get() == image) return;
  if (slot) removeChild(slot.get(), true);
  slot = image;
  if (image) {
    // Images fill the item from its bottom-left corner.
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(0, 0);
    image->setColor(color_);
    image->setOpacity(opacity_);
    addChild(image);
  }
  updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(normal_, image);
  // Only the normal image sets the size, and with it the touch area; without one the size is
  // empty.
  setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::selected() {
  // The base class goes first, since the refresh reads the flag it sets.
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
    if (image) image->setOpacity(opacity);
  }
}

void MenuItemSprite::setColor(const Color3B& color) {
  color_ = color;
  for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
    if (image) image->setColor(color);
  }
}

void MenuItemSprite::updateImagesVisibility() {
  // Disabled wins over selected: an item disabled under the finger shows its disabled image, or
  // the normal one if it has none, even if a selected image exists. If the choice falls on a
  // missing normal image, the others are all hidden.
  Node* shown = normal_.get();
  if (!isEnabled() && disabled_) shown = disabled_.get();
  else if (isEnabled() && isSelected() && selected_) shown = selected_.get();
  for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
    if (image) image->setVisible(image == shown);
  }
}

}  // namespace engine
