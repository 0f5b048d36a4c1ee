/*
 * Shows a rectangle of a texture as one quad. Initialisation and setDisplayFrame lead to
 * setTextureRect, which stores the region and content size and rebuilds quad_ in the node's own
 * space, corners first and then texture coordinates. draw turns quad_ into worldQuad_ through
 * makeWorldQuad and keeps the result for as long as the transform and opacity stay the same. Any
 * other change that affects the quad must go through invalidateWorldQuad, or the old one is drawn
 * again.
 */
#include "engine/sprite/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite* Sprite::create() { return createDefault<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
  return createWith<Sprite>([&](Sprite& s) { return s.initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  return createWith<Sprite>([&](Sprite& s) { return s.initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  return createWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
  return createWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return createWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return createWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrameName(name); });
}

bool Sprite::init() {
  // With no texture and an empty rectangle draw returns early, so the sprite is invisible until it
  // is given both.
  texture_ = nullptr;
  setTextureRect(Rect());
  return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
  texture_ = texture;
  // A missing texture counts as premultiplied. makeWorldQuad uses the same test for the vertex
  // colours, and the two must agree.
  blend_ = BlendFunc::forAlpha(!texture || texture->hasPremultipliedAlpha());
  // Flips and offset are reset before setTextureRect, which computes the corners from them.
  flipX_ = flipY_ = false;
  frameOffset_ = Vec2(0, 0);
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool Sprite::initWithTexture(Texture* texture) {
  if (!texture) {
    logError("Sprite", "cannot show a null texture");
    return false;
  }
  return initWithTexture(texture, Rect(Vec2(0, 0), texture->getContentSize()), false);
}

bool Sprite::initWithFile(const std::string& file) {
  Texture* texture = TextureCache::shared().addImage(file);
  return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
  Texture* texture = TextureCache::shared().addImage(file);
  // Null is caught here because the three-argument initWithTexture accepts a null texture.
  return texture && initWithTexture(texture, rect, false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) {
    logError("Sprite", "cannot show a null sprite frame");
    return false;
  }
  // This call sets the blend and clears the flips, but takes the trimmed size as content size and
  // a zero offset. setDisplayFrame then puts in the frame's offset and original size.
  if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
  setDisplayFrame(frame);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
  if (!frame) {
    logError("Sprite", "no sprite frame named \"%s\"", name.c_str());
    return false;
  }
  return initWithSpriteFrame(frame);
}

void Sprite::setTexture(Texture* texture) {
  texture_ = texture;
  // The rectangle is kept, but its coordinates are fractions of the texture's size and have to be
  // worked out again. The corners do not depend on the texture.
  updateQuadTexCoords();
  invalidateWorldQuad();
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
  rect_ = rect;
  rotated_ = rotated;
  // The content size must be set before the corners are computed, because updateQuadPositions
  // reads it back.
  setContentSize(untrimmedSize);
  updateQuadPositions();
  updateQuadTexCoords();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) return;
  texture_ = frame->getTexture();
  // Set before setTextureRect, which places the corners by it.
  frameOffset_ = frame->getOffset();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
  // Only texture and rectangle are compared; offset, rotation and original size do not count.
  return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

SpriteFrame* Sprite::displayFrame() const {
  // A new frame is built from the current state, so its pointer differs from that of the frame set
  // earlier; isFrameDisplayed compares by content.
  return SpriteFrame::create(texture_.get(), rect_, rotated_, frameOffset_, getContentSize());
}

void Sprite::setFlipX(bool flip) {
  if (flip == flipX_) return;
  flipX_ = flip;
  // The corners need rebuilding as well as the coordinates: a trimmed region that sits off centre
  // moves to the other side when mirrored.
  updateQuadPositions();
  updateQuadTexCoords();
}

void Sprite::setFlipY(bool flip) {
  if (flip == flipY_) return;
  flipY_ = flip;
  updateQuadPositions();
  updateQuadTexCoords();
}

void Sprite::updateQuadPositions() {
  // The trimmed region sits inside the untrimmed content box, moved by the
  // frame's offset; a flip mirrors where it sits.
  const Size& content = getContentSize();
  const Size shown = rect_.size;
  // With a content width of 100, a region 60 wide and an offset of 5, x is 5 + 20 = 25. Flipped it
  // becomes 100 - 25 - 60 = 15, so the 15 free units on the right are now on the left.
  float x = frameOffset_.x + (content.width - shown.width) * 0.5f;
  float y = frameOffset_.y + (content.height - shown.height) * 0.5f;
  if (flipX_) x = content.width - x - shown.width;
  if (flipY_) y = content.height - y - shown.height;
  const float x2 = x + shown.width, y2 = y + shown.height;
  quad_.bl.x = x, quad_.bl.y = y;
  quad_.br.x = x2, quad_.br.y = y;
  quad_.tl.x = x, quad_.tl.y = y2;
  quad_.tr.x = x2, quad_.tr.y = y2;
  invalidateWorldQuad();
}

void Sprite::updateQuadTexCoords() {
  // Marked before the early return, so that taking the texture away also drops the cached quad.
  invalidateWorldQuad();
  if (!texture_) return;
  const float w = static_cast<float>(texture_->getPixelsWide());
  const float h = static_cast<float>(texture_->getPixelsHigh());
  // Picture rows are uploaded top first, so v grows downwards in the picture.
  const float width = rotated_ ? rect_.size.height : rect_.size.width;
  // rect_ holds the upright size, so a rotated region has its sides swapped in the texture: a
  // 60x100 sprite covers 100x60 pixels there.
  const float height = rotated_ ? rect_.size.width : rect_.size.height;
  // Pixels become fractions of the texture: a region 64 wide at x 32 in a texture 256 wide runs
  // from 0.125 to 0.375.
  float left = rect_.origin.x / w, right = (rect_.origin.x + width) / w;
  float top = rect_.origin.y / h, bottom = (rect_.origin.y + height) / h;
  if (rotated_) {
    // Stored turned 90 degrees clockwise: the sprite's left edge is the
    // region's top edge, its bottom edge the region's left edge.
    if (flipX_) std::swap(top, bottom);
    // In a rotated region u follows the sprite's height and v its width, so each flip swaps the
    // pair that the other one swaps in the upright case.
    if (flipY_) std::swap(left, right);
    quad_.bl.u = left, quad_.bl.v = top;
    quad_.br.u = left, quad_.br.v = bottom;
    quad_.tl.u = right, quad_.tl.v = top;
    quad_.tr.u = right, quad_.tr.v = bottom;
  } else {
    if (flipX_) std::swap(left, right);
    if (flipY_) std::swap(top, bottom);
    quad_.bl.u = left, quad_.bl.v = bottom;
    quad_.br.u = right, quad_.br.v = bottom;
    quad_.tl.u = left, quad_.tl.v = top;
    quad_.tr.u = right, quad_.tr.v = top;
  }
}

void Sprite::makeWorldQuad(const AffineTransform& t, Quad& out) const {
  const uint8_t alpha = getDisplayedOpacity();
  uint8_t r = color_.r, g = color_.g, b = color_.b;
  // Premultiplied texels already carry their alpha, so the tint must be scaled by the opacity as
  // well: a red of 200 at alpha 128 becomes about 100. For other textures the tint stays unscaled
  // and the opacity travels in the vertex alpha alone.
  if (!texture_ || texture_->hasPremultipliedAlpha()) {
    r = premultiplyChannel(r, alpha);
    g = premultiplyChannel(g, alpha);
    b = premultiplyChannel(b, alpha);
  }
  // Both lists name the corners in the same order, which is what pairs them in the loop; a reorder
  // must change both.
  const Vertex* from[4] = {&quad_.bl, &quad_.br, &quad_.tl, &quad_.tr};
  Vertex* to[4] = {&out.bl, &out.br, &out.tl, &out.tr};
  for (int i = 0; i < 4; ++i) {
    const Vertex& v = *from[i];
    Vertex& o = *to[i];
    // The affine transform covers x and y only, and z passes through. With a = 2, c = 0 and tx =
    // 10, a corner at x 5 lands at 20.
    o.x = t.a * v.x + t.c * v.y + t.tx;
    o.y = t.b * v.x + t.d * v.y + t.ty;
    o.z = v.z;
    o.r = r, o.g = g, o.b = b, o.a = alpha;
    o.u = v.u, o.v = v.v;
  }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
  const uint8_t alpha = getDisplayedOpacity();
  // Transform and opacity are compared by value on each draw, so a sprite at rest reuses its quad.
  // The values stored below must be the ones worldQuad_ was made with.
  if (!worldQuadValid_ || alpha != worldAlpha_ || !(nodeToWorld == worldTransform_)) {
    makeWorldQuad(nodeToWorld, worldQuad_);
    worldTransform_ = nodeToWorld;
    worldAlpha_ = alpha;
    worldQuadValid_ = true;
  }
  renderer.drawQuads(*texture_, &worldQuad_, 1, blend_, program_.get());
}

}  // namespace engine
