// KQSpriteShaderColorHSL: a shader sprite tinted by a fixed colour instead of
// a mask texture: the colour's hue, its saturation x the texture's x the
// saturation scale, and the texture's lightness x the colour's x the
// luminosity scale. Owned by its parent; engine thread only.
#pragma once

#include "engine/math/Color.h"
#include "toolkit/paint/KQSpriteShader.h"

class KQSpriteShaderColorHSL : public KQSpriteShader {
 public:
  void setSaturationScale(float scale) { saturationScale_ = scale; }
  void setLuminosityScale(float scale) { luminosityScale_ = scale; }
  // The colour becomes (r, g, b) / 255.
  void setMaskColor(const engine::Color3B& color);
  float getSaturationScale() const { return saturationScale_; }
  float getLuminosityScale() const { return luminosityScale_; }

 protected:
  const char* getShader_frag() const override;
  void onInitShaderEnded() override;
  void onDrawBindParameters() override;

 private:
  float saturationScale_ = 1;
  float luminosityScale_ = 1;
  float maskColor_[3] = {0, 0, 0};
  GLint saturationLocation_ = -1;
  GLint luminosityLocation_ = -1;
  GLint maskColorLocation_ = -1;
};
