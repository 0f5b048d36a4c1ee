// Remembers the GL state last set (program, texture per unit, blend function
// and equation, scissor, framebuffer, viewport) so redundant calls are
// skipped, and counts the switches in the frame statistics. One per process,
// for the one GL context of the engine thread; code that calls GL directly
// goes through it (or calls invalidate()) so it never goes stale.
#pragma once

#include <array>

#include "engine/math/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GL.h"
#include "engine/render/RenderStats.h"

namespace engine {

// A scissor box in framebuffer pixels.
struct PixelBox {
  GLint x = 0, y = 0;
  GLsizei width = 0, height = 0;
  constexpr bool operator==(const PixelBox&) const = default;
};

class GLStateCache {
 public:
  static constexpr int TEXTURE_UNITS = 4;

  static GLStateCache& shared();

  // Forgets what is known of the GL state (after raw GL calls, or when a new
  // context becomes current) and puts the fixed state the renderer relies on:
  // blending on, depth test and face culling off.
  void invalidate();

  void useProgram(GLuint program);
  // Binds a 2D texture on a unit (0 .. TEXTURE_UNITS - 1).
  void bindTexture(int unit, GLuint texture);
  void setBlendFunc(const BlendFunc& blend);
  void setBlendEquation(BlendEquation equation);
  // A null box switches the scissor test off.
  void setScissor(const PixelBox* box);
  void bindFramebuffer(GLuint framebuffer);
  void setViewport(const PixelBox& viewport);

  // Called before deleting GL objects: a name GL hands out again must not
  // look bound already.
  void forgetTexture(GLuint texture);
  void forgetProgram(GLuint program);
  void forgetFramebuffer(GLuint framebuffer);

  RenderStats& stats() { return stats_; }

 private:
  GLStateCache() { forget(); }
  // Marks every value unknown without calling GL.
  void forget();
  void activeUnit(int unit);

  // UNKNOWN marks a value GL may hold anything for.
  static constexpr GLuint UNKNOWN = 0xffffffffu;
  GLuint program_ = UNKNOWN;
  std::array<GLuint, TEXTURE_UNITS> textures_{};
  int activeUnit_ = -1;
  BlendFunc blend_;
  bool blendKnown_ = false;
  BlendEquation equation_ = BlendEquation::Add;
  bool equationKnown_ = false;
  int scissorEnabled_ = -1;  // -1 unknown, 0 off, 1 on
  PixelBox scissor_;
  bool scissorBoxKnown_ = false;
  GLuint framebuffer_ = UNKNOWN;
  PixelBox viewport_;
  bool viewportKnown_ = false;
  RenderStats stats_;
};

}  // namespace engine
