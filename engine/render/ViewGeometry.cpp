/*
 * Fits the design rectangle over the frame by taking the larger of the two axis scales.
 */
#include "engine/render/ViewGeometry.h"

#include <algorithm>

namespace engine {

ViewGeometry ViewGeometry::noBorder(Size design, Size frame) {
  ViewGeometry g;
  g.designSize = design;
  g.frameSize = frame;
  // For design 768x1024 and frame 1080x1920 the scale is max(1.40625, 1.875) = 1.875; viewport x
  // is -180, visible width 576, visible origin x 96.
  const float s = std::max(frame.width / design.width, frame.height / design.height);
  g.scaleX = g.scaleY = s;
  const float vw = design.width * s, vh = design.height * s;
  g.viewport = Rect((frame.width - vw) * 0.5f, (frame.height - vh) * 0.5f, vw, vh);
  g.visibleSize = Size(std::min(design.width, frame.width / s), std::min(design.height, frame.height / s));
  g.visibleOrigin = Vec2((design.width - g.visibleSize.width) * 0.5f, (design.height - g.visibleSize.height) * 0.5f);
  return g;
}

}  // namespace engine
