// A node showing a rectangle of a texture: from a file (through the texture
// cache), a texture, a texture rectangle (optionally rotated in an atlas) or
// a sprite frame. Flips, colour, opacity (cascading through the node's
// displayed opacity), a blend function (by default the one the texture's
// alpha calls for) and an optional program of its own. Anchor (0.5, 0.5).
// Owned by its parent; engine thread only.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
 public:
  Sprite();

  // Each gives null (logged) when the picture, texture or frame is missing.
  static Sprite* create();  // no texture yet: draws nothing
  static Sprite* create(const std::string& file);
  static Sprite* create(const std::string& file, const Rect& rect);
  static Sprite* createWithTexture(Texture* texture);
  static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithSpriteFrameName(const std::string& name);

  bool init() override;
  // Every initialiser ends here; subclasses that build programs override it.
  virtual bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);
  bool initWithTexture(Texture* texture);
  bool initWithTexture(Texture* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }
  bool initWithFile(const std::string& file);
  bool initWithFile(const std::string& file, const Rect& rect);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  virtual bool initWithSpriteFrameName(const std::string& name);

  Texture* getTexture() const { return texture_.get(); }
  // Keeps the rectangle and the blend function.
  void setTexture(Texture* texture);

  // The region shown, in texture points; the content size becomes
  // `untrimmedSize` (the rectangle's own size when not given).
  void setTextureRect(const Rect& rect);
  void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rotated_; }

  // Shows the frame's texture and region, with its trim offset.
  void setDisplayFrame(SpriteFrame* frame);
  bool isFrameDisplayed(const SpriteFrame* frame) const;
  // A frame of what the sprite shows now.
  SpriteFrame* displayFrame() const;

  void setFlipX(bool flip);
  void setFlipY(bool flip);
  bool isFlipX() const { return flipX_; }
  bool isFlipY() const { return flipY_; }

  uint8_t getOpacity() const override { return opacity_; }
  void setOpacity(uint8_t opacity) override { opacity_ = opacity; }
  Color3B getColor() const override { return color_; }
  void setColor(const Color3B& color) override {
    color_ = color;
    invalidateWorldQuad();
  }

  const BlendFunc& getBlendFunc() const { return blend_; }
  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

  // Null: the renderer's position-texture-colour program.
  ShaderProgram* getShaderProgram() const { return program_.get(); }
  void setShaderProgram(ShaderProgram* program) { program_ = program; }

  // The quad in node space (white, full opacity).
  const Quad& getQuad() const { return quad_; }
  // The quad in world space with the displayed colour and opacity applied
  // (premultiplied when the texture is), as draw() queues it.
  void makeWorldQuad(const AffineTransform& nodeToWorld, Quad& out) const;

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  void updateQuadPositions();
  void updateQuadTexCoords();
  // Colour, opacity, texture or quad changed: the world quad is rebuilt.
  void invalidateWorldQuad() { worldQuadValid_ = false; }

  RefPtr<Texture> texture_;
  RefPtr<ShaderProgram> program_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 frameOffset_;  // the trim offset of the frame shown (y up)
  bool flipX_ = false;
  bool flipY_ = false;
  uint8_t opacity_ = 255;
  Color3B color_ = Color3B::white();
  BlendFunc blend_ = BlendFunc::premultiplied();
  Quad quad_;
  // The last quad queued, reused while transform and opacity stay the same.
  Quad worldQuad_;
  AffineTransform worldTransform_;
  uint8_t worldAlpha_ = 0;
  bool worldQuadValid_ = false;
};

}  // namespace engine
