// Draws the frame with OpenGL ES 2: a state cache, a quad batcher and the
// per-frame statistics. Engine thread only.
//
// This header is the contract the scene graph relies on (beginFrame,
// endFrame, drawSolidRect); the rendering module fills in the rest.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/ViewGeometry.h"

namespace engine {

class Renderer {
 public:
  // Sets the viewport and the design-space projection; clears to black.
  void beginFrame(const ViewGeometry& view);
  // Flushes pending quads; statistics for the frame are final after this.
  void endFrame();
  // A solid rectangle given in node space, drawn with the node-to-world transform.
  // `color` is straight alpha; it is premultiplied for drawing.
  void drawSolidRect(const AffineTransform& nodeToWorld, const Rect& localRect, Color4B color);
};

}  // namespace engine
