// One slot of a Skeleton instance: the bone it follows, its colour and the
// attachment it shows now (animations change both).
#pragma once

namespace engine::skeleton {

struct SlotData;
class Attachment;
class Bone;

class Slot {
 public:
  Slot(const SlotData& data, Bone& bone);

  const SlotData& data() const { return *data_; }
  Bone& bone() const { return *bone_; }
  Attachment* attachment() const { return attachment_; }
  // Null shows nothing. The attachment must outlive its use here (skins and
  // hosts own them).
  void setAttachment(Attachment* attachment) { attachment_ = attachment; }
  // Back to the setup colour; the setup attachment is resolved by the Skeleton.
  void setColorToSetup();

  float r = 1, g = 1, b = 1, a = 1;

 private:
  const SlotData* data_;
  Bone* bone_;
  Attachment* attachment_ = nullptr;
};

}  // namespace engine::skeleton
