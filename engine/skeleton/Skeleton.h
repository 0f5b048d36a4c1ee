// A posable instance of SkeletonData: bones with world transforms, slots with
// their current attachments, draw order, skin and colour. Many instances may
// share one SkeletonData, which must outlive them. Single-threaded.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Slot.h"

namespace engine::skeleton {

class Attachment;
class SkeletonData;
class Skin;

class Skeleton {
 public:
  // Starts in the setup pose with the default skin's setup attachments.
  explicit Skeleton(const SkeletonData& data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& data() const { return *data_; }
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  // Slots in the order they are drawn (first is at the back).
  std::vector<Slot*>& drawOrder() { return drawOrder_; }
  const std::vector<Slot*>& drawOrder() const { return drawOrder_; }
  // The first bone, or null for a skeleton without bones.
  Bone* rootBone() { return bones_.empty() ? nullptr : &bones_.front(); }

  // Null or -1 when the name is unknown.
  Bone* findBone(std::string_view name);
  Slot* findSlot(std::string_view name);
  int findSlotIndex(std::string_view name) const;

  // Recomputes every bone's world transform from the local poses.
  void updateWorldTransform();

  void setToSetupPose();
  void setBonesToSetupPose();
  // Setup colours, setup attachments (current skin, then default) and draw order.
  void setSlotsToSetupPose();

  const Skin* skin() const { return skin_; }
  // Switches skin. Slots showing an attachment of the old skin take the
  // attachment of the same name from the new skin, else from the default
  // skin, else keep what they show; with no old skin, slots whose setup
  // attachment the new skin holds take it.
  void setSkin(const Skin* skin);
  // False (with a log line) when the data has no skin of that name.
  bool setSkin(std::string_view name);

  // The named attachment for a slot: the current skin's, else the default skin's.
  Attachment* getAttachment(int slotIndex, std::string_view name) const;
  // Shows the named attachment in the slot ("" shows none). False (with a log
  // line) when the slot or attachment is unknown; the slot is then unchanged.
  bool setAttachment(std::string_view slotName, std::string_view attachmentName);

  // The box around every region attachment shown now, in skeleton space
  // (needs up-to-date world transforms); an empty rectangle when none is shown.
  Rect boundingBox() const;

  // Multiplies every slot's colour.
  float r = 1, g = 1, b = 1, a = 1;
  bool flipX = false, flipY = false;

 private:
  const SkeletonData* data_;
  const Skin* skin_ = nullptr;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<Slot*> drawOrder_;
};

}  // namespace engine::skeleton
