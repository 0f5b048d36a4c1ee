/*
 * Places a textured rectangle on a bone in two stages. setRegion copies the UVs and packing
 * numbers, then updateOffset bakes size, scale, rotation and position into four corner offsets, so
 * that computeWorldVertices only has to apply the bone's matrix. The loader does just the
 * setRegion stage, so its caller still has to set the size and call updateOffset before the
 * corners are useful.
 */
#include "engine/skeleton/Attachment.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/math/Geometry.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Bone.h"

namespace engine::skeleton {

void RegionAttachment::setRegion(const AtlasRegion& region) {
  // The page is borrowed, not owned, so it has to outlive this attachment.
  page_ = region.page;
  regionOffsetX_ = region.offsetX;
  regionOffsetY_ = region.offsetY;
  regionWidth_ = region.width;
  regionHeight_ = region.height;
  regionOriginalWidth_ = region.originalWidth;
  regionOriginalHeight_ = region.originalHeight;
  // A rotated region lies turned a quarter counter-clockwise on its page, so
  // the picture's bottom-left corner sits at the page rectangle's bottom-right.
  const float u = region.u, v = region.v, u2 = region.u2, v2 = region.v2;
  const float straight[8] = {u, v2, u, v, u2, v, u2, v2};
  const float rotated[8] = {u2, v2, u, v2, u, v, u2, v};
  const float* chosen = region.rotate ? rotated : straight;
  for (int i = 0; i < 8; ++i) uvs_[i] = chosen[i];
}

void RegionAttachment::updateOffset() {
  // Scale from packed-picture pixels to the attachment's box.
  const float pixelScaleX = regionOriginalWidth_ > 0 ? width / regionOriginalWidth_ * scaleX : 0;
  // An original size of 0 gives scale 0 instead of a division by zero, and the quad then has no
  // extent on that axis.
  const float pixelScaleY = regionOriginalHeight_ > 0 ? height / regionOriginalHeight_ * scaleY : 0;
  // The box is centred on the attachment's origin, and the packing offset skips the trimmed
  // margin. With width and original width 100, scaleX 1, offset 10 and region width 80, left is
  // -50 + 10 = -40 and right is -40 + 80 = 40.
  const float left = -width / 2 * scaleX + regionOffsetX_ * pixelScaleX;
  const float bottom = -height / 2 * scaleY + regionOffsetY_ * pixelScaleY;
  const float right = left + regionWidth_ * pixelScaleX;
  const float top = bottom + regionHeight_ * pixelScaleY;
  const float radians = degreesToRadians(rotation);
  const float cosine = std::cos(radians), sine = std::sin(radians);
  const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
  // Corners turn about the attachment's own origin first; adding x and y afterwards keeps the
  // position itself from being rotated.
  for (int i = 0; i < 8; i += 2) {
    offsets_[i] = corners[i] * cosine - corners[i + 1] * sine + x;
    offsets_[i + 1] = corners[i] * sine + corners[i + 1] * cosine + y;
  }
}

void RegionAttachment::computeWorldVertices(const Bone& bone, float* vertices8) const {
  for (int i = 0; i < 8; i += 2) {
    const float ox = offsets_[i], oy = offsets_[i + 1];
    vertices8[i] = ox * bone.m00 + oy * bone.m01 + bone.worldX;
    vertices8[i + 1] = ox * bone.m10 + oy * bone.m11 + bone.worldY;
  }
}

std::unique_ptr<RegionAttachment> AtlasAttachmentLoader::newRegionAttachment(std::string_view name,
                                                                             std::string_view path) const {
  const AtlasRegion* region = atlas_.findRegion(path);
  if (!region) {
    logError("Skeleton", "region %.*s is not in the atlas", static_cast<int>(path.size()), path.data());
    return nullptr;
  }
  auto attachment = std::make_unique<RegionAttachment>(std::string(name), std::string(path));
  attachment->setRegion(*region);
  return attachment;
}

}  // namespace engine::skeleton
