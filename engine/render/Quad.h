// The vertex layout every textured quad uses: position (3 floats), colour
// (4 normalised bytes, premultiplied when the texture is), texture
// coordinates (2 floats); 24 bytes. A quad's corners are in triangle-strip
// order: bottom-left, bottom-right, top-left, top-right.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct Vertex {
  float x = 0, y = 0, z = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 24, "the vertex layout is 24 bytes");

struct Quad {
  Vertex bl, br, tl, tr;
};
static_assert(sizeof(Quad) == 4 * sizeof(Vertex), "a quad is four packed vertices");

// A colour channel multiplied by alpha, rounded (the premultiplication every
// vertex colour and decoded picture uses).
// (t + (t >> 8)) >> 8 with t = c * a + 128 equals (c * a + 127) / 255 for
// all bytes, without the division.
constexpr uint8_t premultiplyChannel(unsigned channel, unsigned alpha) {
  const unsigned t = channel * alpha + 128;
  return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// Byte offsets of the attributes inside a Vertex.
inline constexpr size_t VERTEX_POSITION_OFFSET = offsetof(Vertex, x);
inline constexpr size_t VERTEX_COLOR_OFFSET = offsetof(Vertex, r);
inline constexpr size_t VERTEX_TEXCOORD_OFFSET = offsetof(Vertex, u);

}  // namespace engine
