/*
 * Stores a fill's colour and its alpha separately and draws them as one rectangle of the content
 * size, with the alpha taken from the node's displayed opacity at draw time.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4B color) {
  const Size win = Director::shared().getWinSize();
  return create(color, win.width, win.height);
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
  return createWith<ColorLayer>([&](ColorLayer& layer) { return layer.initWithColor(color, width, height); });
}

bool ColorLayer::initWithColor(Color4B color, float width, float height) {
  color_ = Color3B{color.r, color.g, color.b};
  // The given alpha becomes the layer's opacity, so a later setOpacity() replaces it instead of
  // multiplying with it.
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  const uint8_t alpha = getDisplayedOpacity();
  if (alpha == 0) return;
  const Size& size = getContentSize();
  renderer.drawSolidRect(nodeToWorld, Rect(0, 0, size.width, size.height), Color4B(color_, alpha));
}

}  // namespace engine
