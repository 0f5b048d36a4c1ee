// Filling one textured quad (solid rectangles, labels, particles): corners of
// a node-space rectangle taken to world space, texture coordinates of a
// picture rectangle (v grows downwards, as texture rows are stored top
// first), and a colour.
// Plain computation; any thread.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/Quad.h"

namespace engine {

void setQuadCorners(Quad& quad, const AffineTransform& nodeToWorld, const Rect& local);
// (u0, v0) is the picture rectangle's top-left, (u1, v1) its bottom-right.
void setQuadTexCoords(Quad& quad, float u0, float v0, float u1, float v1);
void setQuadColor(Quad& quad, Color4B color);
// A straight-alpha colour and an opacity as the premultiplied vertex colour.
Color4B premultipliedTint(Color3B color, uint8_t opacity);

}  // namespace engine
