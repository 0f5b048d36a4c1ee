// Blend function (with an optional separate alpha pair) and blend equation,
// as GL enum values. Value types.
#pragma once

#include "engine/render/GL.h"

namespace engine {

struct BlendFunc {
  GLenum src = GL_ONE;
  GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
  GLenum srcAlpha = GL_ONE;
  GLenum dstAlpha = GL_ONE_MINUS_SRC_ALPHA;

  constexpr BlendFunc() = default;
  // The same factors for colour and alpha.
  constexpr BlendFunc(GLenum s, GLenum d) : src(s), dst(d), srcAlpha(s), dstAlpha(d) {}
  constexpr BlendFunc(GLenum s, GLenum d, GLenum sa, GLenum da) : src(s), dst(d), srcAlpha(sa), dstAlpha(da) {}
  constexpr bool isSeparate() const { return src != srcAlpha || dst != dstAlpha; }
  constexpr bool operator==(const BlendFunc&) const = default;

  // For premultiplied colours (the default for PNG textures and render textures).
  static constexpr BlendFunc premultiplied() { return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}; }
  // For straight-alpha colours.
  static constexpr BlendFunc straight() { return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}; }
  // The one of the two above that colours premultiplied or not call for.
  static constexpr BlendFunc forAlpha(bool premultipliedColors) {
    return premultipliedColors ? premultiplied() : straight();
  }
  static constexpr BlendFunc disabled() { return {GL_ONE, GL_ZERO}; }
};

enum class BlendEquation : GLenum {
  Add = GL_FUNC_ADD,
  Subtract = GL_FUNC_SUBTRACT,
  ReverseSubtract = GL_FUNC_REVERSE_SUBTRACT,
};

}  // namespace engine
