// The mapping between the 768 x 1024 design space, the window in points and
// the framebuffer in pixels, under the no-border policy: one uniform scale
// that fills the frame, the design rectangle centred (its origin may be
// negative), the visible part of the design space never larger than it.
#pragma once

#include "engine/math/Geometry.h"

namespace engine {

struct ViewGeometry {
  Size designSize{768, 1024};
  Size frameSize{768, 1024};   // framebuffer pixels
  float scaleX = 1, scaleY = 1;  // framebuffer pixels per design point
  Rect viewport{0, 0, 768, 1024};  // the design rectangle in framebuffer pixels
  Size visibleSize{768, 1024};   // design points actually on screen
  Vec2 visibleOrigin{0, 0};      // bottom-left of the visible part, in design points

  // No-border geometry for a framebuffer of `frame` pixels.
  static ViewGeometry noBorder(Size design, Size frame);
  // Design point -> framebuffer pixel (origin bottom-left) and back.
  Vec2 designToPixels(Vec2 p) const { return {viewport.origin.x + p.x * scaleX, viewport.origin.y + p.y * scaleY}; }
  Vec2 pixelsToDesign(Vec2 p) const { return {(p.x - viewport.origin.x) / scaleX, (p.y - viewport.origin.y) / scaleY}; }
};

}  // namespace engine
