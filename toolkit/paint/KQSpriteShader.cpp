/*
 * Draws a sprite through its own fragment program, with an optional mask as a second texture.
 * Initialisation builds the program once and looks up its uniforms; each draw then sets them, lets
 * onDrawBindParameters add its own, and renders a single quad between two flushes.
 */
#include "toolkit/paint/KQSpriteShader.h"

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "toolkit/paint/KQSpriteBlendEquation.h"

bool KQSpriteShader::initWithTexture(engine::Texture* texture, const engine::Rect& rect, bool rotated) {
  if (!Sprite::initWithTexture(texture, rect, rotated)) return false;
  if (program()) return true;  // re-initialised with another texture: the program stays
  engine::ShaderProgram* shader = engine::ShaderProgram::createWithSource(
      engine::ShaderCache::positionTextureColorVertexSource(), getShader_frag());
  if (!shader) {
    engine::logError("KQUtils", "%s: %s", "KQSpriteShader", "the fragment program does not build");
    return false;
  }
  textureLocation_ = shader->getUniformLocation("u_texture");
  maskLocation_ = shader->getUniformLocation("u_mask");
  setShaderProgram(shader);
  onInitShaderEnded();
  return true;
}

void KQSpriteShader::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
  engine::Texture* texture = getTexture();
  engine::ShaderProgram* shader = program();
  // Leaving here, before the flush, keeps the renderer's state untouched when there is nothing to
  // draw.
  if (!texture || !shader || getTextureRect().size.width <= 0 || getTextureRect().size.height <= 0) return;
  // Quads queued before must not be drawn with this sprite's mask and uniforms.
  renderer.flush();
  shader->setUniform(textureLocation_, 0);
  if (mask_) {
    renderer.getStateCache().bindTexture(1, mask_->getName());
    // Sampler uniforms hold texture unit numbers: 0 for the sprite's texture, 1 for the mask.
    shader->setUniform(maskLocation_, 1);
  }
  onDrawBindParameters();
  if (mode_ != 0) renderer.setBlendEquation(KQSpriteBlendEquation::equationOfMode(mode_));
  makeWorldQuad(nodeToWorld, worldQuad_);
  renderer.drawQuads(*texture, &worldQuad_, 1, getBlendFunc(), shader);
  // The quad has to go out while this sprite's mask, uniforms and blend equation are still in
  // force.
  renderer.flush();
  if (mode_ != 0) renderer.setBlendEquation(engine::BlendEquation::Add);
}
