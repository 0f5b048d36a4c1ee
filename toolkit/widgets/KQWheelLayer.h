// KQWheelLayer: items on the spokes of a wheel that the player turns by
// dragging (it settles on whole degrees between the last item and the
// first) and that turns a clicked item into place, sliding its content
// outward. A window-sized KQLayer positioned by its centre; it keeps its
// items. Engine thread only.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "toolkit/KQHandlerTarget.h"
#include "toolkit/KQLayer.h"
#include "toolkit/widgets/KQWheelItem.h"

class KQWheelLayer : public KQLayer {
 public:
  // The action tag of a content's slide out and back.
  static constexpr int SLIDE_ACTION_TAG = 3256;

  static KQWheelLayer* create();
  bool init() override;

  // Lays the items out: arm i turned to -90 + i x step about the centre.
  void initWithItems(const std::vector<KQWheelItem*>& items, float step, uint8_t pressedOpacity,
                     const engine::Color3B& pressedColor, float selectedOffset);
  // Told of item clicks; a null target keeps the current one.
  template <class U>
  void setOnClick(U* target, void (U::*fn)(engine::Node*, const engine::Touch&)) {
    onClick_ = clickTarget_.bind(target, fn);
  }

  // Slides the previous selection back and item i out, and turns the wheel
  // to it; an index out of range only deselects.
  void setSelectedItem(int index);
  void rotateTo(float rotation, bool animated, float duration);

  int getSelectedItem() const { return selected_; }
  int getPrevSelectedItem() const { return previousSelected_; }
  float getCurrentRotate() const { return currentRotation_; }
  const std::vector<engine::RefPtr<KQWheelItem>>& getItems() const { return items_; }
  int getItemCount() const { return static_cast<int>(items_.size()); }
  // Null out of range.
  KQWheelItem* getItem(int index) const;

  // The angle of a point (in the parent's space) around the wheel's
  // position, growing clockwise, in degrees.
  float getWheelLayerPointDegree(engine::Vec2 point);
  // The remainder of angle / 360, with the angle's sign.
  static float normalRotate(float angle);

  // Touch events of the wheel itself.
  void doEventTouchAble(const engine::Touch& touch) override;
  bool doEventWillMoveTo(const KQTouchEvent& event) override;
  void doEventMoveEnded(const KQTouchEvent& event) override;

 private:
  void onItemClick(engine::Node* node, const engine::Touch& touch);
  // Arms turned within [-r - 270, -r + 90] show, with their content.
  void resetItemsVisible(int rotation);
  void turnTo(float rotation, float duration);

  std::vector<engine::RefPtr<KQWheelItem>> items_;
  int selected_ = -1;
  int previousSelected_ = -1;
  KQHandlerTarget clickTarget_;
  KQBase::TouchCall onClick_;
  float selectedOffset_ = 50;
  float step_ = 0;
  float lowestRotation_ = 0;
  float currentRotation_ = 0;
  float rotationAtTouchStart_ = 0;
  float angleAtTouchStart_ = 0;
};
