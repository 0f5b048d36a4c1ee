// KQLayer: an engine layer with the toolkit's touch behaviour. Its look
// operations pass down to its touchable children, and it can clip its
// drawing to a rectangle.
#pragma once

#include "engine/render/GLStateCache.h"
#include "engine/scene/Layer.h"
#include "toolkit/KQBase.h"

class KQLayer : public engine::Layer, public KQBase {
 public:
  static KQLayer* create();

  // Adds the node carrying `child` (with its z-order and tag when given).
  void addChild2(KQBase* child);
  void addChild2(KQBase* child, int zOrder);
  void addChild2(KQBase* child, int zOrder, int tag);

  // Clips drawing to `rect`, given in the parent's space or the layer's own.
  void setClipArea(const engine::Rect& rect, bool inParentSpace);
  void setClipEnabled(bool on) { clipEnabled_ = on; }
  bool isClipAreaEnabled() const { return clipEnabled_; }
  // The screen rectangle of the last clipped draw, in pixels.
  const engine::PixelBox& getScissorBox() const { return scissorBox_; }

  // ---- KQBase node operations --------------------------------------------------
  engine::Node* nodeInstance() override { return this; }
  int kqInstanceKind() const override { return 2; }
  void loadSpriteTexture(bool async) override;
  void unloadSpriteTexture() override;
  engine::Size getContentScaleSize() override;
  engine::Rect getContentRectInWorld() override;
  engine::Rect getContentRectNotTransform() override;
  void setOpacity2(uint8_t opacity) override;
  void setColor2(const engine::Color3B& color) override;
  engine::Color3B getColor2() override;
  void runActionFadeIn(float duration, float delay, bool whenHidden, int depth, bool stopFirst) override;
  void runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth, bool stopFirst) override;
  void runActionFadeTo(uint8_t opacity, bool stopFirst, float duration, float delay) override;
  void loadSpriteTextureAddSuffix(const char* marker, const std::string& name, bool async) override;
  void loadSpriteTextureRemoveSuffix(const char* marker, bool async) override;
  void setEnabled(bool on, bool recursive) override;
  KQBase* clone(bool copyAll, bool deep) override;

  // Both bases take touches; the toolkit's behaviour answers them.
  bool touchBegan(const engine::Touch& touch) override { return KQBase::touchBegan(touch); }
  void touchMoved(const engine::Touch& touch) override { KQBase::touchMoved(touch); }
  void touchEnded(const engine::Touch& touch) override { KQBase::touchEnded(touch); }
  void touchCancelled(const engine::Touch& touch) override { KQBase::touchCancelled(touch); }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

 private:
  engine::Rect clipRect_;
  bool clipInParentSpace_ = false;
  engine::PixelBox scissorBox_;
  bool clipEnabled_ = false;
};
