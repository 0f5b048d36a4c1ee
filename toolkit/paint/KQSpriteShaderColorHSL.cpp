/*
 * Feeds the tint program its three extra uniforms: their locations are looked up once, after the
 * program is built, and the stored scales and colour are uploaded at each draw, so a setter takes
 * effect at the next draw.
 */
#include "toolkit/paint/KQSpriteShaderColorHSL.h"

#include "toolkit/paint/KQSpriteShaderPrograms.h"

void KQSpriteShaderColorHSL::setMaskColor(const engine::Color3B& color) {
  // For example (255, 51, 0) is stored as (1.0, 0.2, 0.0).
  maskColor_[0] = color.r / 255.0f;
  maskColor_[1] = color.g / 255.0f;
  maskColor_[2] = color.b / 255.0f;
}

const char* KQSpriteShaderColorHSL::getShader_frag() const { return kqshader_sprite_color_hsl_frag; }

void KQSpriteShaderColorHSL::onInitShaderEnded() {
  saturationLocation_ = program()->getUniformLocation("s_scale");
  luminosityLocation_ = program()->getUniformLocation("l_scale");
  maskColorLocation_ = program()->getUniformLocation("c_mask");
}

void KQSpriteShaderColorHSL::onDrawBindParameters() {
  program()->setUniform(saturationLocation_, saturationScale_);
  program()->setUniform(luminosityLocation_, luminosityScale_);
  program()->setUniform(maskColorLocation_, maskColor_[0], maskColor_[1], maskColor_[2]);
}
