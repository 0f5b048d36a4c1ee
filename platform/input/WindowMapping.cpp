/*
 * Scales between window points and framebuffer pixels and flips the y axis; for non-empty sizes
 * the two directions undo each other.
 */
#include "platform/input/WindowMapping.h"

namespace platform {

WindowMapping WindowMapping::make(engine::Size points, engine::Size pixels, engine::Size design) {
  WindowMapping m;
  m.windowPoints = points;
  m.framePixels = pixels;
  m.view = engine::ViewGeometry::noBorder(design, pixels);
  return m;
}

// With 768 by 1024 points on 1536 by 2048 pixels, (100, 200) becomes (200, 2048 - 400 = 1648). An
// empty window side scales by 1 instead of dividing by zero.
engine::Vec2 WindowMapping::windowToPixels(engine::Vec2 point) const {
  const float sx = windowPoints.width > 0 ? framePixels.width / windowPoints.width : 1;
  const float sy = windowPoints.height > 0 ? framePixels.height / windowPoints.height : 1;
  return {point.x * sx, framePixels.height - point.y * sy};
}

// The flip precedes the scaling because the height is in pixels: (2048 - 1648) * 0.5 = 200.
engine::Vec2 WindowMapping::pixelsToWindow(engine::Vec2 pixel) const {
  const float sx = framePixels.width > 0 ? windowPoints.width / framePixels.width : 1;
  const float sy = framePixels.height > 0 ? windowPoints.height / framePixels.height : 1;
  return {pixel.x * sx, (framePixels.height - pixel.y) * sy};
}

}  // namespace platform
