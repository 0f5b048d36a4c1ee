/*
 * Turns a bone's local pose into a 2x2 matrix and an origin. Angles and scales accumulate down the
 * hierarchy unmirrored, and the matrix is rebuilt from them for each bone, with the flips applied
 * last.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>

#include "engine/math/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

Bone::Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { setToSetupPose(); }

void Bone::setToSetupPose() {
  x = data_->x;
  y = data_->y;
  rotation = data_->rotation;
  scaleX = data_->scaleX;
  scaleY = data_->scaleY;
}

void Bone::updateWorldTransform(bool flipX, bool flipY) {
  if (parent_) {
    const Bone& p = *parent_;
    // The position goes through the parent's full matrix, mirroring included, even when scale or
    // rotation is not inherited. With flipX and an unrotated root of scale 1, p.m00 is -1, so a
    // child at x = 10 lands 10 to the root's left.
    worldX = x * p.m00 + y * p.m01 + p.worldX;
    worldY = x * p.m10 + y * p.m11 + p.worldY;
    worldScaleX = data_->inheritScale ? p.worldScaleX * scaleX : scaleX;
    worldScaleY = data_->inheritScale ? p.worldScaleY * scaleY : scaleY;
    worldRotation = data_->inheritRotation ? p.worldRotation + rotation : rotation;
  } else {
    worldX = flipX ? -x : x;
    worldY = flipY ? -y : y;
    worldScaleX = scaleX;
    worldScaleY = scaleY;
    worldRotation = rotation;
  }
  const float radians = degreesToRadians(worldRotation);
  const float cosine = std::cos(radians), sine = std::sin(radians);
  m00 = cosine * worldScaleX;
  m10 = sine * worldScaleX;
  m01 = -sine * worldScaleY;
  m11 = cosine * worldScaleY;
  // Child bones need this too, because worldRotation carries no mirroring. Negating the x row
  // mirrors the resulting x.
  if (flipX) {
    m00 = -m00;
    m01 = -m01;
  }
  if (flipY) {
    m10 = -m10;
    m11 = -m11;
  }
}

}  // namespace engine::skeleton
