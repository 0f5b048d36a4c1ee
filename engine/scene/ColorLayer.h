// A layer filled with one colour (straight alpha): modal masks and the black
// of the fade transition. Window-sized unless given a size. Owned by its
// parent; engine thread only.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class ColorLayer : public Layer {
 public:
  static ColorLayer* create(Color4B color);
  static ColorLayer* create(Color4B color, float width, float height);
  bool initWithColor(Color4B color, float width, float height);

  Color3B getColor() const override { return color_; }
  void setColor(const Color3B& color) override { color_ = color; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  // The opacity is that of the fill alone (a mask at 150 dims nothing it holds).
  uint8_t getOpacityCarriedToChildren() const override { return 255; }

 private:
  Color3B color_ = Color3B::black();
};

}  // namespace engine
