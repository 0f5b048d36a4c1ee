// One bone of a Skeleton instance: its local pose (which animations change)
// and the world transform derived from it and its parent. Rotations are in
// degrees, counter-clockwise, y up. Engine thread (or the thread that owns the
// Skeleton).
#pragma once

namespace engine::skeleton {

struct BoneData;

class Bone {
 public:
  // `parent` must already have been made (parents come before children).
  Bone(const BoneData& data, Bone* parent);

  const BoneData& data() const { return *data_; }
  Bone* parent() const { return parent_; }

  void setToSetupPose();
  // Derives the world transform from the local pose and the parent's world
  // transform (the parent must be up to date); a root bone is mirrored by the flips.
  void updateWorldTransform(bool flipX, bool flipY);

  // Local pose.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  // World transform: x' = m00·x + m01·y + worldX, y' = m10·x + m11·y + worldY.
  float m00 = 1, m01 = 0, m10 = 0, m11 = 1, worldX = 0, worldY = 0;
  float worldRotation = 0, worldScaleX = 1, worldScaleY = 1;

 private:
  const BoneData* data_;
  Bone* parent_;
};

}  // namespace engine::skeleton
