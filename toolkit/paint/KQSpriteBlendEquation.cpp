/*
 * Wraps the base sprite's draw in a change of the renderer's blend equation. The mode is mapped by
 * a static function that KQSpriteShader shares, and Add is set afterwards, whatever was in force
 * before.
 */
#include "toolkit/paint/KQSpriteBlendEquation.h"

#include "engine/render/Renderer.h"

KQSpriteBlendEquation* KQSpriteBlendEquation::create(const std::string& file) {
  return engine::createWith<KQSpriteBlendEquation>([&](KQSpriteBlendEquation& s) { return s.initWithFile(file); });
}

engine::BlendEquation KQSpriteBlendEquation::equationOfMode(int mode) {
  switch (mode) {
    case 1: return engine::BlendEquation::Subtract;
    case 2: return engine::BlendEquation::ReverseSubtract;
    default: return engine::BlendEquation::Add;
  }
}

void KQSpriteBlendEquation::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
  renderer.setBlendEquation(equationOfMode(mode_));
  Sprite::draw(renderer, nodeToWorld);
  renderer.setBlendEquation(engine::BlendEquation::Add);
}
