// The parsed, shareable description of a skeleton: bones, slots, skins,
// events and animations. Built by SkeletonJson (any thread), then read-only and
// shared by every Skeleton made from it; the host owns it (unique_ptr).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Attachment.h"

namespace engine::skeleton {

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone, -1 for a root
  float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  bool inheritScale = true, inheritRotation = true;
};

struct SlotData {
  std::string name;
  int bone = 0;
  float r = 1, g = 1, b = 1, a = 1;
  std::string attachmentName;  // the setup attachment, "" for none
  bool additive = false;
};

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

// Attachments by (slot index, attachment name).
class Skin {
 public:
  explicit Skin(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  void addAttachment(int slotIndex, std::unique_ptr<Attachment> attachment);
  Attachment* getAttachment(int slotIndex, std::string_view name) const;
  // The name under which this skin holds `attachment` for the slot, or null.
  const std::string* findNameOf(int slotIndex, const Attachment* attachment) const;

 private:
  // Orders (slot, name) keys and lets a string_view name look one up.
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.first != b.first) return a.first < b.first;
      return std::string_view(a.second) < std::string_view(b.second);
    }
  };
  std::string name_;
  std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>, KeyLess> attachments_;
};

class SkeletonData {
 public:
  std::vector<BoneData> bones;  // parents before children
  std::vector<SlotData> slots;  // setup draw order
  std::vector<std::unique_ptr<Skin>> skins;
  Skin* defaultSkin = nullptr;
  std::vector<std::unique_ptr<EventData>> events;
  std::vector<std::unique_ptr<Animation>> animations;

  // Indices are -1 and pointers null when the name is unknown.
  int findBoneIndex(std::string_view name) const;
  int findSlotIndex(std::string_view name) const;
  const BoneData* findBone(std::string_view name) const;
  const SlotData* findSlot(std::string_view name) const;
  Skin* findSkin(std::string_view name) const;
  const EventData* findEvent(std::string_view name) const;
  const Animation* findAnimation(std::string_view name) const;
};

}  // namespace engine::skeleton
