// KQSpriteBlendEquation: an ordinary sprite drawn with the add, subtract or
// reverse-subtract blend equation (the add equation is back in force for
// whatever is drawn after it). Owned by its parent; engine thread only.
#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/sprite/Sprite.h"

class KQSpriteBlendEquation : public engine::Sprite {
 public:
  // A sprite of the image file; null (logged) when it is missing.
  static KQSpriteBlendEquation* create(const std::string& file);

  // Blend-equation mode: 0 add (default), 1 subtract, 2 reverse subtract.
  void setGL_FUNC_ADD() { mode_ = 0; }
  void setGL_FUNC_SUBTRACT() { mode_ = 1; }
  void setGL_FUNC_REVERSE_SUBTRACT() { mode_ = 2; }
  int getBlendEquationMode() const { return mode_; }

  void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

  // The equation of a mode; anything but 1 and 2 adds.
  static engine::BlendEquation equationOfMode(int mode);

 private:
  int mode_ = 0;
};
