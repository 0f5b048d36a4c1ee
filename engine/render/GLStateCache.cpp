/*
 * Each setter compares the wanted value with the one last sent to GL, returns early on a match,
 * and otherwise calls GL, records the value and, for most kinds of state, counts a switch. Values
 * with no spare bit pattern carry a separate known flag; the others use a marker that no request
 * is expected to equal. Forgetting resets markers and flags, so the next setter call reaches GL
 * whatever it asks for.
 */
#include "engine/render/GLStateCache.h"

namespace engine {

GLStateCache& GLStateCache::shared() {
  static GLStateCache cache;
  return cache;
}

// The stored blend, equation, scissor and viewport values stay as they were, but are ignored while
// their flags are false. The statistics are not touched either.
void GLStateCache::forget() {
  program_ = UNKNOWN;
  textures_.fill(UNKNOWN);
  activeUnit_ = -1;
  blendKnown_ = false;
  equationKnown_ = false;
  scissorEnabled_ = -1;
  scissorBoxKnown_ = false;
  framebuffer_ = UNKNOWN;
  viewportKnown_ = false;
}

void GLStateCache::invalidate() {
  forget();
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

void GLStateCache::useProgram(GLuint program) {
  if (program == program_) return;
  glUseProgram(program);
  program_ = program;
  ++stats_.programSwitches;
}

void GLStateCache::activeUnit(int unit) {
  if (unit == activeUnit_) return;
  glActiveTexture(GL_TEXTURE0 + unit);
  activeUnit_ = unit;
}

// An out-of-range unit is dropped before it can index the array. When the texture is already
// bound, the active unit is left alone, so after this call it need not be `unit`.
void GLStateCache::bindTexture(int unit, GLuint texture) {
  if (unit < 0 || unit >= TEXTURE_UNITS) return;
  if (textures_[unit] == texture) return;
  activeUnit(unit);
  glBindTexture(GL_TEXTURE_2D, texture);
  textures_[unit] = texture;
  ++stats_.textureSwitches;
}

void GLStateCache::setBlendFunc(const BlendFunc& blend) {
  if (blendKnown_ && blend == blend_) return;
  if (blend.isSeparate()) {
    glBlendFuncSeparate(blend.src, blend.dst, blend.srcAlpha, blend.dstAlpha);
  } else {
    glBlendFunc(blend.src, blend.dst);
  }
  blend_ = blend;
  blendKnown_ = true;
  ++stats_.blendSwitches;
}

void GLStateCache::setBlendEquation(BlendEquation equation) {
  if (equationKnown_ && equation == equation_) return;
  glBlendEquation(static_cast<GLenum>(equation));
  equation_ = equation;
  equationKnown_ = true;
  ++stats_.blendSwitches;
}

// Switching the test off keeps the remembered box, because GL keeps it too: null and then the same
// box again costs only a glEnable. Enabling the test and changing the box in one call count as one
// switch.
void GLStateCache::setScissor(const PixelBox* box) {
  const int enable = box ? 1 : 0;
  bool changed = false;
  if (enable != scissorEnabled_) {
    if (enable) glEnable(GL_SCISSOR_TEST);
    else glDisable(GL_SCISSOR_TEST);
    scissorEnabled_ = enable;
    changed = true;
  }
  if (box && (!scissorBoxKnown_ || !(*box == scissor_))) {
    glScissor(box->x, box->y, box->width, box->height);
    scissor_ = *box;
    scissorBoxKnown_ = true;
    changed = true;
  }
  if (changed) ++stats_.scissorSwitches;
}

void GLStateCache::bindFramebuffer(GLuint framebuffer) {
  if (framebuffer == framebuffer_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  framebuffer_ = framebuffer;
  ++stats_.framebufferSwitches;
}

void GLStateCache::setViewport(const PixelBox& viewport) {
  if (viewportKnown_ && viewport == viewport_) return;
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  viewport_ = viewport;
  viewportKnown_ = true;
}

// The same texture may be bound on several units, so the whole array is searched.
void GLStateCache::forgetTexture(GLuint texture) {
  for (GLuint& bound : textures_) {
    if (bound == texture) bound = UNKNOWN;
  }
}

void GLStateCache::forgetProgram(GLuint program) {
  if (program_ == program) program_ = UNKNOWN;
}

void GLStateCache::forgetFramebuffer(GLuint framebuffer) {
  if (framebuffer_ == framebuffer) framebuffer_ = UNKNOWN;
}

}  // namespace engine
