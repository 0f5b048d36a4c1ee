// A node grouping sprites of one texture, drawn in one pass: the renderer
// merges the consecutive quads of one texture and blend into one draw call,
// so the batch only keeps the texture its sprites are made on and one blend
// function for all of them. The capacity callers give is not needed (the
// renderer's batch buffer is fixed) and is ignored. Owned by its parent;
// engine thread only.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode : public Node {
 public:
  static constexpr size_t DEFAULT_CAPACITY = 29;

  // Null (logged) when the picture is missing or the texture null.
  static SpriteBatchNode* create(const std::string& file, size_t capacity = DEFAULT_CAPACITY);
  static SpriteBatchNode* createWithTexture(Texture* texture, size_t capacity = DEFAULT_CAPACITY);
  bool initWithTexture(Texture* texture, size_t capacity);

  Texture* getTexture() const { return texture_.get(); }
  // Applies to every sprite child, now and when added later.
  void setBlendFunc(const BlendFunc& blend);
  const BlendFunc& getBlendFunc() const { return blend_; }

  // Sprite children take the batch's blend function.
  void addChild(Node* child, int zOrder, int tag) override;
  using Node::addChild;

 private:
  RefPtr<Texture> texture_;
  BlendFunc blend_;
};

}  // namespace engine
