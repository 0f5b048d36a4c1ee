// Draws the frame with OpenGL ES 2: textured quads queued and merged into as
// few draw calls as possible, the render-target stack (screen, then nested
// render textures), the scissor stack and the per-frame statistics. Needs a
// current GL context; engine thread only.
//
// beginFrame, endFrame and drawSolidRect are what the scene graph relies on;
// drawQuads is the one entry point every textured node draws through.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Quad.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ViewGeometry.h"

namespace engine {

class Image;
class ShaderProgram;
class Texture;

class Renderer {
 public:
  // Quads queued before a forced flush (the batch buffer never grows).
  static constexpr size_t MAX_BATCH_QUADS = 4096;

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Sets the viewport and the design-space projection; clears to black.
  void beginFrame(const ViewGeometry& view);
  // Flushes pending quads; statistics for the frame are final after this.
  void endFrame();
  // A solid rectangle given in node space, drawn with the node-to-world transform.
  // `color` is straight alpha; it is premultiplied for drawing.
  void drawSolidRect(const AffineTransform& nodeToWorld, const Rect& localRect, Color4B color);

  // Queues quads whose vertices are already in world space (design points
  // on screen, texture pixels inside a render texture). A null program is
  // the built-in position-texture-colour one. The current blend equation
  // and scissor box go with them.
  void drawQuads(const Texture& texture, const Quad* quads, size_t count, const BlendFunc& blend,
                 const ShaderProgram* program = nullptr);
  // Draws what is queued now (before raw GL calls or uniform changes that
  // must not reach quads queued earlier).
  void flush();

  // Applies to quads queued from now on.
  void setBlendEquation(BlendEquation equation) { equation_ = equation; }
  BlendEquation getBlendEquation() const { return equation_; }

  // --- Scissor: a stack per render target, each box inside the previous -----
  // Points of the current target are converted with its viewport origin and
  // scale: x = origin x + scale x * rect x, and so on.
  void pushScissorInPoints(const Rect& rect);
  void pushScissorInPixels(const PixelBox& box);
  void popScissor();
  bool isScissorEnabled() const;
  // The current box (meaningful when enabled).
  PixelBox getScissorBox() const;
  PixelBox pointsToPixels(const Rect& rect) const;

  // --- Render targets -------------------------------------------------------
  // Draws into `framebuffer` (width x height pixels, one world unit per pixel,
  // origin bottom-left) until the matching popTarget. Nests.
  void pushTarget(GLuint framebuffer, int width, int height);
  void popTarget();
  size_t getTargetDepth() const { return targets_.size(); }
  // True while `framebuffer` is on the target stack (a new frame closes all).
  bool isTargetOpen(GLuint framebuffer) const;
  // Whether `framebuffer` is the target drawn into now (the innermost open one).
  bool isCurrentTarget(GLuint framebuffer) const { return targets_.size() > 1 && targets_.back().framebuffer == framebuffer; }
  // Whether `renderer` still exists (render textures remember the renderer
  // of their last begin, which may have gone since).
  static bool isLive(const Renderer* renderer);
  // Clears the current target (the scissor does not apply).
  void clear(const Color4F& color);

  // The screen's pixels as drawn so far (queued quads flushed first), top
  // row first, autoreleased; call it before the buffers are swapped.
  Image* captureScreen();

  // World-to-clip matrix of the current target (column-major 4x4).
  const float* getProjection() const { return targets_.back().projection; }
  const RenderStats& getStats() const { return state_.stats(); }
  // Counts one visible node walked through by the frame's drawing.
  void countNodeVisit() { ++state_.stats().nodesVisited; }
  GLStateCache& getStateCache() { return state_; }

 private:
  struct Target {
    GLuint framebuffer = 0;
    PixelBox viewport;
    Vec2 origin;                 // viewport origin in pixels
    float scaleX = 1, scaleY = 1;  // pixels per world unit
    float projection[16] = {};
    size_t scissorBase = 0;      // scissor boxes below this belong to outer targets
  };
  // What a run of quads must share to go out in one draw call.
  struct BatchKey {
    GLuint texture = 0;
    const ShaderProgram* program = nullptr;
    BlendFunc blend;
    BlendEquation equation = BlendEquation::Add;
    bool scissor = false;
    PixelBox scissorBox;
    // The merge rule: consecutive quads merge exactly when their keys are equal.
    bool operator==(const BatchKey&) const = default;
  };

  static Target makeTarget(GLuint framebuffer, const PixelBox& viewport, Vec2 origin, float scaleX, float scaleY,
                           Size worldSize);
  // The screen drawn in design points through the view's viewport.
  static Target screenTarget(GLuint framebuffer, const ViewGeometry& view);
  void applyTarget(const Target& target);
  BatchKey keyFor(const Texture& texture, const BlendFunc& blend, const ShaderProgram* program) const;
  const Texture& whiteTexture();

  GLStateCache& state_;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  std::vector<Quad> pending_;
  BatchKey pendingKey_;
  std::vector<Target> targets_;
  Size frameSize_ = ViewGeometry().frameSize;  // screen framebuffer pixels
  std::vector<PixelBox> scissors_;
  BlendEquation equation_ = BlendEquation::Add;
  RefPtr<Texture> white_;
  const ShaderProgram* defaultProgram_ = nullptr;  // the cache's, looked up once
};

}  // namespace engine
