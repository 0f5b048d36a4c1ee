/*
 * Finds parts of a loaded skeleton by name, each time with a linear walk that returns the first
 * match, and keeps a skin's attachments in a map ordered by slot and name. findBone and findSlot
 * return addresses inside the vectors, so such a pointer is good only until that vector grows.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

namespace {

template <class T>
int indexByName(const std::vector<T>& items, std::string_view name) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

template <class T>
T* pointerByName(const std::vector<std::unique_ptr<T>>& items, std::string_view name) {
  for (const auto& item : items) {
    if (item->name() == name) return item.get();
  }
  return nullptr;
}

}  // namespace

void Skin::addAttachment(int slotIndex, std::unique_ptr<Attachment> attachment) {
  // The attachment is stored under its own name, copied before ownership moves. A second one with
  // the same slot and name replaces and destroys the first, so pointers to the first dangle.
  std::string key = attachment->name();
  attachments_[{slotIndex, std::move(key)}] = std::move(attachment);
}

Attachment* Skin::getAttachment(int slotIndex, std::string_view name) const {
  // KeyLess is transparent, so the view is compared directly and no std::string is built for the
  // lookup.
  auto it = attachments_.find(std::pair<int, std::string_view>(slotIndex, name));
  return it == attachments_.end() ? nullptr : it->second.get();
}

const std::string* Skin::findNameOf(int slotIndex, const Attachment* attachment) const {
  // Keys sort by slot first, so one slot's entries lie side by side: the walk covers that run and
  // stops at the first key of a higher slot.
  for (auto it = attachments_.lower_bound(std::pair<int, std::string_view>(slotIndex, ""));
       it != attachments_.end() && it->first.first == slotIndex; ++it) {
    if (it->second.get() == attachment) return &it->first.second;
  }
  return nullptr;
}

int SkeletonData::findBoneIndex(std::string_view name) const { return indexByName(bones, name); }
int SkeletonData::findSlotIndex(std::string_view name) const { return indexByName(slots, name); }

const BoneData* SkeletonData::findBone(std::string_view name) const {
  int index = findBoneIndex(name);
  return index < 0 ? nullptr : &bones[index];
}

const SlotData* SkeletonData::findSlot(std::string_view name) const {
  int index = findSlotIndex(name);
  return index < 0 ? nullptr : &slots[index];
}

Skin* SkeletonData::findSkin(std::string_view name) const { return pointerByName(skins, name); }

const EventData* SkeletonData::findEvent(std::string_view name) const {
  for (const auto& event : events) {
    if (event->name == name) return event.get();
  }
  return nullptr;
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
  return pointerByName(animations, name);
}

}  // namespace engine::skeleton
