// KQSpriteShader: a sprite drawn through a fragment program of its class that
// combines the sprite's texture with a second texture, the mask, in a
// photo-editor blend mode (the subclasses in KQSpriteShaderModes.h and
// KQSpriteShaderColorHSL.h). Draws with the add, subtract or reverse-subtract
// blend equation. Owned by its parent; the mask is retained. Engine thread only.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/sprite/Sprite.h"

class KQSpriteShader : public engine::Sprite {
 public:
  // A shader sprite of kind T over a texture or an image file; null (logged)
  // when the picture is missing or the program does not build.
  template <class T>
  static T* createWithTexture(engine::Texture* texture) {
    return engine::createWith<T>([&](T& s) { return s.initWithTexture(texture); });
  }
  template <class T>
  static T* createWithFile(const std::string& file) {
    return engine::createWith<T>([&](T& s) { return s.initWithFile(file); });
  }

  // Every initialiser ends here: the sprite, then the class's program
  // (the engine's position-texture-colour vertex program + getShader_frag()).
  bool initWithTexture(engine::Texture* texture, const engine::Rect& rect, bool rotated) override;
  using engine::Sprite::initWithTexture;

  // Retains the new mask, releases the old one (null: none).
  void setMaskTexture(engine::Texture* mask) { mask_ = mask; }
  engine::Texture* getMaskTexture() const { return mask_.get(); }

  // Blend-equation mode: 0 add (default), 1 subtract, 2 reverse subtract.
  void setGL_FUNC_ADD() { mode_ = 0; }
  void setGL_FUNC_SUBTRACT() { mode_ = 1; }
  void setGL_FUNC_REVERSE_SUBTRACT() { mode_ = 2; }
  int getBlendEquationMode() const { return mode_; }

  void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

 protected:
  // The fragment program's text.
  virtual const char* getShader_frag() const = 0;
  // Sets extra uniforms just before the sprite is drawn.
  virtual void onDrawBindParameters() {}
  // Looks up extra uniforms once the program is built.
  virtual void onInitShaderEnded() {}

  engine::ShaderProgram* program() const { return getShaderProgram(); }

 private:
  engine::RefPtr<engine::Texture> mask_;
  int mode_ = 0;
  GLint textureLocation_ = -1;
  GLint maskLocation_ = -1;
  engine::Quad worldQuad_;  // reused every frame
};
