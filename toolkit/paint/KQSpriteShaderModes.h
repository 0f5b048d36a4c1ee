// The mask blend modes of KQSpriteShader, one class a program (see
// KQSpriteShaderPrograms.h for each per-pixel result). Give them a mask
// texture before drawing: without one the mask sampler is left unbound.
#pragma once

#include "toolkit/paint/KQSpriteShader.h"
#include "toolkit/paint/KQSpriteShaderPrograms.h"

class KQSpriteShaderHue : public KQSpriteShader {
 protected:
  const char* getShader_frag() const override { return kqshader_sprite_hue_frag; }
};

class KQSpriteShaderSaturation : public KQSpriteShader {
 protected:
  const char* getShader_frag() const override { return kqshader_sprite_saturation_frag; }
};

class KQSpriteShaderColor : public KQSpriteShader {
 protected:
  const char* getShader_frag() const override { return kqshader_sprite_color_frag; }
};

class KQSpriteShaderLuminosity : public KQSpriteShader {
 protected:
  const char* getShader_frag() const override { return kqshader_sprite_luminosity_frag; }
};

class KQSpriteShaderOverlay : public KQSpriteShader {
 protected:
  const char* getShader_frag() const override { return kqshader_sprite_overlay_frag; }
};

// 1 - (1 - t)(1 - m) per colour channel (what image editors call screen).
class KQSpriteShaderMultiply : public KQSpriteShader {
 protected:
  const char* getShader_frag() const override { return kqshader_sprite_multiply_frag; }
};

// t x m on all four channels (what image editors call multiply).
class KQSpriteShaderScreen : public KQSpriteShader {
 protected:
  const char* getShader_frag() const override { return kqshader_sprite_screen_frag; }
};
