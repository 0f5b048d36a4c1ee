// A menu item shown by up to three image nodes: normal, selected (while
// the finger is on it) and disabled; a missing selected or disabled image
// shows the normal one instead. The item takes the normal image's size, and
// its colour and opacity reach every image. Owned by its menu; engine thread.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/menu/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
 public:
  // Any image may be null.
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const Callback& callback);
  bool initWithImages(Node* normal, Node* selected, Node* disabled, const Callback& callback);

  Node* getNormalImage() const { return normal_.get(); }
  Node* getSelectedImage() const { return selected_.get(); }
  Node* getDisabledImage() const { return disabled_.get(); }
  // Each replaces the image it names (null removes it).
  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

  uint8_t getOpacity() const override { return opacity_; }
  void setOpacity(uint8_t opacity) override;
  Color3B getColor() const override { return color_; }
  void setColor(const Color3B& color) override;

 private:
  void replaceImage(RefPtr<Node>& slot, Node* image);
  // Shows exactly the image the item's state calls for.
  void updateImagesVisibility();

  RefPtr<Node> normal_;
  RefPtr<Node> selected_;
  RefPtr<Node> disabled_;
  uint8_t opacity_ = 255;
  Color3B color_ = Color3B::white();
};

}  // namespace engine
