/*
 * Keeps one texture and one blend function for a group of sprites. The texture sets the starting
 * blend through its premultiplied flag; from then on the blend reaches sprites by two routes,
 * being pushed to those already attached and given to each one as it is added.
 */
#include "engine/sprite/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/texture/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, size_t capacity) {
  Texture* texture = TextureCache::shared().addImage(file);
  return texture ? createWithTexture(texture, capacity) : nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture, size_t capacity) {
  return createWith<SpriteBatchNode>([&](SpriteBatchNode& b) { return b.initWithTexture(texture, capacity); });
}

bool SpriteBatchNode::initWithTexture(Texture* texture, size_t /*capacity*/) {
  if (!texture) {
    logError("SpriteBatchNode", "a sprite batch needs a texture");
    return false;
  }
  texture_ = texture;
  blend_ = BlendFunc::forAlpha(texture->hasPremultipliedAlpha());
  return true;
}

void SpriteBatchNode::setBlendFunc(const BlendFunc& blend) {
  blend_ = blend;
  // Only direct children that are sprites take the blend; other nodes, and sprites nested deeper,
  // keep theirs.
  for (const RefPtr<Node>& child : getChildren()) {
    if (Sprite* sprite = dynamic_cast<Sprite*>(child.get())) sprite->setBlendFunc(blend);
  }
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
  if (Sprite* sprite = dynamic_cast<Sprite*>(child)) sprite->setBlendFunc(blend_);
  Node::addChild(child, zOrder, tag);
}

}  // namespace engine
