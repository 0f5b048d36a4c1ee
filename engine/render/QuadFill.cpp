/*
 * Fills the vertices of a Quad in separate steps for position, texture coordinates and colour,
 * each leaving the other fields alone.
 */
#include "engine/render/QuadFill.h"

#include <initializer_list>

namespace engine {

namespace {

void place(Vertex& v, const AffineTransform& t, float x, float y) {
  const Vec2 p = t.apply(Vec2(x, y));
  v.x = p.x;
  v.y = p.y;
  v.z = 0;
}

}  // namespace

// Each corner is transformed on its own, so a rotated or skewed node gives a correctly slanted
// quad.
void setQuadCorners(Quad& quad, const AffineTransform& nodeToWorld, const Rect& local) {
  place(quad.bl, nodeToWorld, local.minX(), local.minY());
  place(quad.br, nodeToWorld, local.maxX(), local.minY());
  place(quad.tl, nodeToWorld, local.minX(), local.maxY());
  place(quad.tr, nodeToWorld, local.maxX(), local.maxY());
}

void setQuadTexCoords(Quad& quad, float u0, float v0, float u1, float v1) {
  quad.tl.u = quad.bl.u = u0;
  quad.tr.u = quad.br.u = u1;
  quad.tl.v = quad.tr.v = v0;
  quad.bl.v = quad.br.v = v1;
}

void setQuadColor(Quad& quad, Color4B color) {
  for (Vertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
    v->r = color.r;
    v->g = color.g;
    v->b = color.b;
    v->a = color.a;
  }
}

// For example, colour (255, 128, 0) at opacity 128 becomes (128, 64, 0, 128).
Color4B premultipliedTint(Color3B color, uint8_t opacity) {
  return {premultiplyChannel(color.r, opacity), premultiplyChannel(color.g, opacity),
          premultiplyChannel(color.b, opacity), opacity};
}

}  // namespace engine
