// The chain from where the desktop reports a pointer to where the engine
// wants it: window points (origin top-left, y down) -> framebuffer pixels
// (origin bottom-left, y up; more of them than points on HiDPI screens) ->
// design points through the no-border view geometry. A small value the host
// rebuilds on every resize; engine thread.
#pragma once

#include "engine/math/Geometry.h"
#include "engine/render/ViewGeometry.h"

namespace platform {

struct WindowMapping {
  engine::Size windowPoints{768, 1024};
  engine::Size framePixels{768, 1024};
  engine::ViewGeometry view;

  // Mapping for a window of `points` whose framebuffer has `pixels`.
  static WindowMapping make(engine::Size points, engine::Size pixels,
                            engine::Size design = engine::Size(768, 1024));

  engine::Vec2 windowToPixels(engine::Vec2 point) const;
  engine::Vec2 pixelsToWindow(engine::Vec2 pixel) const;
  engine::Vec2 windowToDesign(engine::Vec2 point) const { return view.pixelsToDesign(windowToPixels(point)); }
  engine::Vec2 designToWindow(engine::Vec2 design) const { return pixelsToWindow(view.designToPixels(design)); }
};

}  // namespace platform
