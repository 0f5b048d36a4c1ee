/*
 * Collects quads in a CPU-side queue and sends them to GL in batches. drawQuads builds a key from
 * the texture, program, blending and scissor; a different key or a full queue triggers flush,
 * which applies the key and the innermost target, uploads the vertices and draws. The key does not
 * include the target, so whatever changes the target flushes first. Scissor boxes of all targets
 * share one stack, split by each target's base index. The target stack holds the screen at the
 * bottom from construction on, which the many targets_.back() calls rely on.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/render/QuadFill.h"
#include "engine/render/Readback.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr const char* TAG = "Renderer";

// Every renderer in existence (engine thread only; usually one). Never
// destroyed, so that a renderer owned by a static object can still leave it
// at exit, whatever the order of static destruction.
std::vector<const Renderer*>& liveRenderers() {
  static auto* renderers = new std::vector<const Renderer*>();
  return *renderers;
}

// Orthographic projection of (0, 0) .. (w, h) onto clip space, column-major.
void ortho(float* m, float w, float h) {
  // Each axis is scaled by 2 / size and shifted by -1: with w = 800, x = 0 gives -1, 400 gives 0
  // and 800 gives 1.
  std::fill(m, m + 16, 0.0f);
  m[0] = 2.0f / w;
  m[5] = 2.0f / h;
  m[10] = -1.0f;
  m[12] = -1.0f;
  m[13] = -1.0f;
  m[15] = 1.0f;
}
}  // namespace

Renderer::Renderer() : state_(GLStateCache::shared()) {
  liveRenderers().push_back(this);
  // The cache is shared by the process and may describe an earlier context or renderer, so it
  // starts over here.
  state_.invalidate();
  pending_.reserve(MAX_BATCH_QUADS);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  // Two triangles per quad over the strip-ordered corners bl, br, tl, tr.
  std::vector<GLushort> indices(MAX_BATCH_QUADS * 6);
  for (size_t q = 0; q < MAX_BATCH_QUADS; ++q) {
    // Indices are 16-bit: the last quad's highest index is 4095 * 4 + 3 = 16383. Raising
    // MAX_BATCH_QUADS above 16384 would make them wrap.
    const GLushort v = static_cast<GLushort>(q * 4);
    const GLushort quad[6] = {v, static_cast<GLushort>(v + 1), static_cast<GLushort>(v + 2),
                              static_cast<GLushort>(v + 2), static_cast<GLushort>(v + 1),
                              static_cast<GLushort>(v + 3)};
    std::copy(quad, quad + 6, indices.begin() + q * 6);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Only reserves storage. flush overwrites it from the start with glBufferSubData, which cannot
  // grow it, so it must hold a full batch.
  glBufferData(GL_ARRAY_BUFFER, MAX_BATCH_QUADS * sizeof(Quad), nullptr, GL_STREAM_DRAW);

  // No picture is decoded that this device could not hold as one texture.
  GLint maxTextureSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSide);
  if (maxTextureSide > 0) Image::setMaxSide(maxTextureSide);

  // Whatever framebuffer is bound at construction is taken as the screen, since some platforms do
  // not use name 0 for it. beginFrame carries this name from frame to frame.
  GLint screen = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
  targets_.push_back(screenTarget(static_cast<GLuint>(screen), ViewGeometry()));
  scissors_.reserve(16);
  targets_.reserve(8);
}

Renderer::~Renderer() {
  std::erase(liveRenderers(), this);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

Renderer::Target Renderer::makeTarget(GLuint framebuffer, const PixelBox& viewport, Vec2 origin, float scaleX,
                                      float scaleY, Size worldSize) {
  Target target;
  target.framebuffer = framebuffer;
  target.viewport = viewport;
  target.origin = origin;
  target.scaleX = scaleX;
  target.scaleY = scaleY;
  ortho(target.projection, worldSize.width, worldSize.height);
  return target;
}

// The GL viewport is rounded to whole pixels, while the origin kept for scissor conversion stays
// unrounded, so that rounding happens once, on the final edges.
Renderer::Target Renderer::screenTarget(GLuint framebuffer, const ViewGeometry& view) {
  const PixelBox viewport{static_cast<GLint>(std::lround(view.viewport.origin.x)),
                          static_cast<GLint>(std::lround(view.viewport.origin.y)),
                          static_cast<GLsizei>(std::lround(view.viewport.size.width)),
                          static_cast<GLsizei>(std::lround(view.viewport.size.height))};
  return makeTarget(framebuffer, viewport, view.viewport.origin, view.scaleX, view.scaleY, view.designSize);
}

void Renderer::applyTarget(const Target& target) {
  state_.bindFramebuffer(target.framebuffer);
  state_.setViewport(target.viewport);
}

void Renderer::beginFrame(const ViewGeometry& view) {
  // Leftover quads are drawn while the target they were queued for is still on the stack, and
  // before the counters are reset.
  flush();
  if (targets_.size() > 1) {
    logWarning(TAG, "a frame began with %zu render targets still open; closing them", targets_.size() - 1);
  }
  // Read before the clear below, which empties the stack this name lives in.
  const GLuint screen = targets_.front().framebuffer;
  targets_.clear();
  scissors_.clear();
  state_.stats().resetFrameCounters();
  frameSize_ = view.frameSize;
  targets_.push_back(screenTarget(screen, view));
  applyTarget(targets_.back());
  equation_ = BlendEquation::Add;
  clear(Color4F{0, 0, 0, 1});
}

void Renderer::endFrame() { flush(); }

// Quads queued earlier are drawn first, so the clear covers them. glClear honours the scissor
// test, hence switching it off; the scissor stack is untouched, and the next flush applies its own
// key's box again.
void Renderer::clear(const Color4F& color) {
  flush();
  applyTarget(targets_.back());
  state_.setScissor(nullptr);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Created on first use and then kept, so solid rectangles share one texture and can merge with
// each other.
const Texture& Renderer::whiteTexture() {
  if (!white_) {
    static const uint8_t WHITE[4] = {255, 255, 255, 255};
    white_ = Texture::createWithPixels(WHITE, 1, 1, true);
  }
  return *white_;
}

void Renderer::drawSolidRect(const AffineTransform& nodeToWorld, const Rect& localRect, Color4B color) {
  if (color.a == 0) return;
  const Texture& white = whiteTexture();
  if (!white.getName()) return;
  Quad quad;
  setQuadCorners(quad, nodeToWorld, localRect);
  // All four corners sample the centre of the single white texel, so the result is the vertex
  // colour alone.
  setQuadTexCoords(quad, 0.5f, 0.5f, 0.5f, 0.5f);
  setQuadColor(quad, premultipliedTint(Color3B{color.r, color.g, color.b}, color.a));
  drawQuads(white, &quad, 1, BlendFunc::premultiplied());
}

// The scissor box is copied into the key, so a later push or pop does not affect quads already
// queued.
Renderer::BatchKey Renderer::keyFor(const Texture& texture, const BlendFunc& blend,
                                    const ShaderProgram* program) const {
  BatchKey key;
  key.texture = texture.getName();
  key.program = program;
  key.blend = blend;
  key.equation = equation_;
  key.scissor = isScissorEnabled();
  if (key.scissor) key.scissorBox = scissors_.back();
  return key;
}

void Renderer::drawQuads(const Texture& texture, const Quad* quads, size_t count, const BlendFunc& blend,
                         const ShaderProgram* program) {
  if (!quads || count == 0) return;
  if (!program) {
    if (!defaultProgram_) defaultProgram_ = ShaderCache::shared().positionTextureColor();
    program = defaultProgram_;
    if (!program) return;
  }
  const BatchKey key = keyFor(texture, blend, program);
  // The key is stored only when it changes: most quads join the batch before them.
  if (!(key == pendingKey_)) {
    // Must come before the key is replaced, because flush draws the queued quads with pendingKey_.
    flush();
    pendingKey_ = key;
  }
  // With 100 quads queued and 5000 more coming, 3996 fill the batch and are drawn, and the other
  // 1004 stay queued. A full queue is flushed at once, so there is room on every pass and the loop
  // always advances.
  while (count > 0) {
    const size_t room = MAX_BATCH_QUADS - pending_.size();
    const size_t n = std::min(room, count);
    pending_.insert(pending_.end(), quads, quads + n);
    quads += n;
    count -= n;
    if (pending_.size() == MAX_BATCH_QUADS) flush();  // the key stays for the rest
  }
}

// The key holds a bare GL name and a program pointer, so both must stay valid until this runs. An
// empty queue returns without touching GL state, which is why callers that need the target bound
// also call applyTarget.
void Renderer::flush() {
  if (pending_.empty()) return;
  const BatchKey& key = pendingKey_;
  applyTarget(targets_.back());
  key.program->setBuiltins(getProjection());
  state_.bindTexture(0, key.texture);
  state_.setBlendFunc(key.blend);
  state_.setBlendEquation(key.equation);
  state_.setScissor(key.scissor ? &key.scissorBox : nullptr);

  const size_t bytes = pending_.size() * sizeof(Quad);
  // Buffer bindings and attribute pointers are not tracked by the state cache, so they are set for
  // each batch. The pointers refer to the buffer bound at the time of the call, so the vertex
  // buffer has to be bound before them.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), pending_.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(ShaderProgram::ATTRIB_POSITION);
  glEnableVertexAttribArray(ShaderProgram::ATTRIB_COLOR);
  glEnableVertexAttribArray(ShaderProgram::ATTRIB_TEXCOORD);
  glVertexAttribPointer(ShaderProgram::ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(VERTEX_POSITION_OFFSET));
  glVertexAttribPointer(ShaderProgram::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(VERTEX_COLOR_OFFSET));
  glVertexAttribPointer(ShaderProgram::ATTRIB_TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(VERTEX_TEXCOORD_OFFSET));
  // The null pointer is an offset of 0 into the bound index buffer. Every batch starts at quad 0,
  // so the prebuilt indices fit any batch size.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(pending_.size() * 6), GL_UNSIGNED_SHORT, nullptr);

  RenderStats& stats = state_.stats();
  ++stats.drawCalls;
  stats.vertices += static_cast<uint32_t>(pending_.size() * 4);
  stats.bytesUploaded += bytes;
  pending_.clear();
}

// Reads the bottom target, the screen, even while a render texture is open. The readback may leave
// another framebuffer bound; the next flush binds the current target again.
Image* Renderer::captureScreen() {
  flush();
  return readFramebuffer(targets_.front().framebuffer, static_cast<int>(std::lround(frameSize_.width)),
                         static_cast<int>(std::lround(frameSize_.height)), true);
}

// --- Scissor ----------------------------------------------------------------

PixelBox Renderer::pointsToPixels(const Rect& rect) const {
  const Target& t = targets_.back();
  // The edges are rounded rather than the size, so rectangles that touch in points also touch in
  // pixels: at scale 1.5 and origin 0, 0..1 becomes 0..2 and 1..2 becomes 2..3. The min and labs
  // below keep the box valid if a negative extent or scale swaps the edges.
  const long x0 = std::lround(t.origin.x + t.scaleX * rect.minX());
  const long y0 = std::lround(t.origin.y + t.scaleY * rect.minY());
  const long x1 = std::lround(t.origin.x + t.scaleX * rect.maxX());
  const long y1 = std::lround(t.origin.y + t.scaleY * rect.maxY());
  return PixelBox{static_cast<GLint>(std::min(x0, x1)), static_cast<GLint>(std::min(y0, y1)),
                  static_cast<GLsizei>(std::labs(x1 - x0)), static_cast<GLsizei>(std::labs(y1 - y0))};
}

void Renderer::pushScissorInPoints(const Rect& rect) { pushScissorInPixels(pointsToPixels(rect)); }

// Inside an outer box of x 0, width 100, a box of x 80, width 50 is cut to x 80, width 20. Boxes
// that do not overlap give a zero size, which is still pushed, so that nothing is drawn and the
// matching pop stays balanced.
void Renderer::pushScissorInPixels(const PixelBox& box) {
  PixelBox clipped = box;
  if (isScissorEnabled()) {
    const PixelBox& outer = scissors_.back();
    const GLint x0 = std::max(box.x, outer.x), y0 = std::max(box.y, outer.y);
    const GLint x1 = std::min(box.x + box.width, outer.x + outer.width);
    const GLint y1 = std::min(box.y + box.height, outer.y + outer.height);
    clipped = PixelBox{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  scissors_.push_back(clipped);
}

// The test counts only the current target's boxes, so an extra pop inside a render texture cannot
// remove a box of an outer target.
void Renderer::popScissor() {
  if (!isScissorEnabled()) {
    logWarning(TAG, "popScissor without a matching push");
    return;
  }
  scissors_.pop_back();
}

bool Renderer::isScissorEnabled() const { return scissors_.size() > targets_.back().scissorBase; }

PixelBox Renderer::getScissorBox() const { return isScissorEnabled() ? scissors_.back() : PixelBox{}; }

// --- Targets ----------------------------------------------------------------

void Renderer::pushTarget(GLuint framebuffer, int width, int height) {
  flush();
  Target target = makeTarget(framebuffer, PixelBox{0, 0, width, height}, Vec2(0, 0), 1, 1,
                             Size(static_cast<float>(width), static_cast<float>(height)));
  // Hides the outer target's boxes: drawing here starts unclipped, and the first push is not
  // intersected with a box in another target's pixels.
  target.scissorBase = scissors_.size();
  targets_.push_back(target);
  applyTarget(targets_.back());
}

bool Renderer::isLive(const Renderer* renderer) {
  const std::vector<const Renderer*>& live = liveRenderers();
  return std::find(live.begin(), live.end(), renderer) != live.end();
}

bool Renderer::isTargetOpen(GLuint framebuffer) const {
  // Starts at 1 because entry 0 is the screen, which does not count as an open render target.
  for (size_t i = 1; i < targets_.size(); ++i) {
    if (targets_[i].framebuffer == framebuffer) return true;
  }
  return false;
}

void Renderer::popTarget() {
  if (targets_.size() <= 1) {
    logWarning(TAG, "popTarget without a matching push");
    return;
  }
  // The queued quads belong to the target being closed, so they are drawn before it leaves the
  // stack.
  flush();
  // Drops boxes pushed inside this target and never popped, so the outer target finds its own box
  // on top again. The blend equation is not stored per target and carries over.
  scissors_.resize(targets_.back().scissorBase);
  targets_.pop_back();
  applyTarget(targets_.back());
}

}  // namespace engine
