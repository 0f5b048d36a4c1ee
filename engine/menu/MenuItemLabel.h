// A menu item shown by a label node (a TextLabel or BitmapLabel): the item
// takes the label's size, grows a little while the finger is on it, and
// shows the label in the disabled colour while disabled. Owned by its menu;
// engine thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/menu/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem {
 public:
  static constexpr float SELECTED_SCALE = 1.2f;

  static MenuItemLabel* create(Node* label, const Callback& callback);
  bool initWithLabel(Node* label, const Callback& callback);

  Node* getLabel() const { return label_.get(); }
  // Replaces the label; the item takes the new label's size.
  void setLabel(Node* label);
  void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
  const Color3B& getDisabledColor() const { return disabledColor_; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

  Color3B getColor() const override { return color_; }
  void setColor(const Color3B& color) override;
  uint8_t getOpacity() const override { return label_ ? label_->getOpacity() : 255; }
  void setOpacity(uint8_t opacity) override {
    if (label_) label_->setOpacity(opacity);
  }

 private:
  RefPtr<Node> label_;
  Color3B color_ = Color3B::white();
  Color3B disabledColor_{126, 126, 126};
  float normalScale_ = 1;
};

}  // namespace engine
