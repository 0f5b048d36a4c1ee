/*
 * Keeps one posed copy of shared skeleton data. Bones and slots are built once and then changed in
 * place, since bones point at their parents and the draw order points at slots inside these
 * vectors. Attachment names are resolved through the current skin and then the default one, both
 * borrowed from outside. Changing a pose does not refresh the world transforms, so
 * updateWorldTransform has to follow before vertices or bounds are computed.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

namespace {
const char* const TAG = "Skeleton";
}

Skeleton::Skeleton(const SkeletonData& data) : data_(&data) {
  // Bones point at their parents inside bones_, so it must never reallocate.
  bones_.reserve(data.bones.size());
  // Parents must precede their children in the data, because the pointer taken here has to refer
  // to a bone already built.
  for (const BoneData& boneData : data.bones) {
    Bone* parent = boneData.parent >= 0 ? &bones_[boneData.parent] : nullptr;
    bones_.emplace_back(boneData, parent);
  }
  slots_.reserve(data.slots.size());
  for (const SlotData& slotData : data.slots) slots_.emplace_back(slotData, bones_[slotData.bone]);
  drawOrder_.reserve(slots_.size());
  // Bones took their setup pose in their own constructors, so only slots remain. No skin is set
  // yet, so attachments come from the default skin.
  setSlotsToSetupPose();
}

Bone* Skeleton::findBone(std::string_view name) {
  const int index = data_->findBoneIndex(name);
  return index < 0 ? nullptr : &bones_[index];
}

Slot* Skeleton::findSlot(std::string_view name) {
  const int index = data_->findSlotIndex(name);
  return index < 0 ? nullptr : &slots_[index];
}

int Skeleton::findSlotIndex(std::string_view name) const { return data_->findSlotIndex(name); }

void Skeleton::updateWorldTransform() {
  // One pass is enough because parents come first: each bone reads a parent already updated in
  // this same loop.
  for (Bone& bone : bones_) bone.updateWorldTransform(flipX, flipY);
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (Bone& bone : bones_) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
  // Rebuilding the list in slot order undoes any reordering. The slots themselves never move.
  drawOrder_.clear();
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    slot.setColorToSetup();
    const std::string& name = slot.data().attachmentName;
    // A setup name found in neither skin leaves the slot empty.
    slot.setAttachment(name.empty() ? nullptr : getAttachment(static_cast<int>(i), name));
    drawOrder_.push_back(&slot);
  }
}

void Skeleton::setSkin(const Skin* skin) {
  if (skin_) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      Slot& slot = slots_[i];
      const int index = static_cast<int>(i);
      // The old skin is asked under which name it holds the shown attachment. One it does not
      // hold, such as one from the default skin or made by the host, yields null and stays as it
      // is.
      const std::string* name = slot.attachment() ? skin_->findNameOf(index, slot.attachment()) : nullptr;
      if (!name) continue;
      // `skin` may be null, which removes the current skin; matching attachments then come from
      // the default skin alone.
      Attachment* replacement = skin ? skin->getAttachment(index, *name) : nullptr;
      if (!replacement && data_->defaultSkin) replacement = data_->defaultSkin->getAttachment(index, *name);
      if (replacement) slot.setAttachment(replacement);
    }
  } else if (skin) {
    // With no old skin to translate from, the setup name is looked up instead, whatever the slot
    // shows now.
    for (size_t i = 0; i < slots_.size(); ++i) {
      const std::string& name = slots_[i].data().attachmentName;
      if (name.empty()) continue;
      if (Attachment* attachment = skin->getAttachment(static_cast<int>(i), name)) {
        slots_[i].setAttachment(attachment);
      }
    }
  }
  // Assigned last, because the loop above still needs the old skin.
  skin_ = skin;
}

bool Skeleton::setSkin(std::string_view name) {
  const Skin* skin = data_->findSkin(name);
  if (!skin) {
    logError(TAG, "no skin named %.*s", static_cast<int>(name.size()), name.data());
    return false;
  }
  // An unknown name has already returned, so a failed call keeps the current skin.
  setSkin(skin);
  return true;
}

Attachment* Skeleton::getAttachment(int slotIndex, std::string_view name) const {
  if (skin_) {
    if (Attachment* attachment = skin_->getAttachment(slotIndex, name)) return attachment;
  }
  return data_->defaultSkin ? data_->defaultSkin->getAttachment(slotIndex, name) : nullptr;
}

bool Skeleton::setAttachment(std::string_view slotName, std::string_view attachmentName) {
  const int index = findSlotIndex(slotName);
  if (index < 0) {
    logError(TAG, "no slot named %.*s", static_cast<int>(slotName.size()), slotName.data());
    return false;
  }
  // An empty name is handled before the lookup, since it means clearing the slot and not a missing
  // attachment.
  if (attachmentName.empty()) {
    slots_[index].setAttachment(nullptr);
    return true;
  }
  Attachment* attachment = getAttachment(index, attachmentName);
  if (!attachment) {
    logError(TAG, "slot %.*s has no attachment named %.*s", static_cast<int>(slotName.size()),
             slotName.data(), static_cast<int>(attachmentName.size()), attachmentName.data());
    return false;
  }
  slots_[index].setAttachment(attachment);
  return true;
}

Rect Skeleton::boundingBox() const {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  float vertices[8];
  for (const Slot* slot : drawOrder_) {
    const Attachment* attachment = slot->attachment();
    if (!attachment || attachment->type() != AttachmentType::Region) continue;
    static_cast<const RegionAttachment*>(attachment)->computeWorldVertices(slot->bone(), vertices);
    for (int i = 0; i < 8; i += 2) {
      // The first vertex seeds the box. Starting from the zeros would stretch it to the origin:
      // vertices spanning 10 to 20 would give 0 to 20.
      if (!any) {
        minX = maxX = vertices[i];
        minY = maxY = vertices[i + 1];
        any = true;
      }
      minX = std::min(minX, vertices[i]);
      maxX = std::max(maxX, vertices[i]);
      minY = std::min(minY, vertices[i + 1]);
      maxY = std::max(maxY, vertices[i + 1]);
    }
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine::skeleton
