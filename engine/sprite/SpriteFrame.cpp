/*
 * Builds frames through one path: the short factories fill in defaults, the full one calls init(),
 * and init() alone checks the texture and stores the fields.
 */
#include "engine/sprite/SpriteFrame.h"

#include "engine/base/Log.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
  // There is no content size to read without a texture, so an empty rectangle goes on to init(),
  // which logs the failure.
  if (!texture) return create(nullptr, Rect());
  return create(texture, Rect(Vec2(0, 0), texture->getContentSize()));
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
  return create(texture, rect, false, Vec2(0, 0), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
  return createWith<SpriteFrame>([&](SpriteFrame& f) { return f.init(texture, rect, rotated, offset, originalSize); });
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
  if (!texture) {
    logError("SpriteFrame", "a sprite frame needs a texture");
    return false;
  }
  texture_ = texture;
  rect_ = rect;
  rotated_ = rotated;
  offset_ = offset;
  originalSize_ = originalSize;
  return true;
}

}  // namespace engine
