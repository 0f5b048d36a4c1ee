// A region of a texture that a sprite shows: the rectangle in texture points
// (one point per pixel, origin top-left of the picture), whether the region
// is stored rotated 90 degrees clockwise in an atlas, and for trimmed frames
// the untrimmed size and the offset of the region's centre from the
// untrimmed centre (y up). Holds its texture. Reference counted.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  SpriteFrame() = default;

  // The whole texture.
  static SpriteFrame* createWithTexture(Texture* texture);
  // An untrimmed region.
  static SpriteFrame* create(Texture* texture, const Rect& rect);
  static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

  bool init(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

  Texture* getTexture() const { return texture_.get(); }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  Vec2 getOffset() const { return offset_; }
  Size getOriginalSize() const { return originalSize_; }

 private:
  RefPtr<Texture> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace engine
