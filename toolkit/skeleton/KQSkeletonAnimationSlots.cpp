// Slot texture replacement and the slot and bone geometry of KQSkeletonAnimation.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonData.h"
#include "toolkit/skeleton/KQSkeletonAnimation.h"
#include "toolkit/skeleton/KQSkeletonPageTextures.h"
#include "toolkit/skeleton/KQSlotTextureRegistry.h"

namespace {

// Must stay identical to the region line written by oneRegionAtlasText, because setSlotTexture
// asks the loader for the region by this name.
constexpr const char* REGION_NAME = "kqattachment";

// One page named after the image, one region covering all of it.
std::string oneRegionAtlasText(const std::string& imageKey, const std::string& pixelFormat, float w, float h) {
  char size[96];
  // The region is as large as the page and its original size is the same, so nothing counts as
  // trimmed. A 64 by 32 picture writes "size: 64.000000, 32.000000" and the same pair for orig.
  std::snprintf(size, sizeof size, "  size: %f, %f\n  orig: %f, %f\n", w, h, w, h);
  return "\n" + imageKey + "\nformat: " + pixelFormat +
         "\nfilter: Nearest,Nearest\nrepeat: none\nkqattachment\n  rotate: false\n  xy: 0, 0\n" + size +
         "  offset: 0, 0\n  index: -1\n";
}

}  // namespace

// Builds a one-page atlas in memory around the picture, makes a region attachment from it and
// gives that attachment the placement of the slot's setup attachment. This object owns the atlas
// and the attachment; the slot holds a plain pointer. An unknown slot is ignored without a log
// line.
void KQSkeletonAnimation::setSlotTexture(const std::string& slotName, const std::string& imageKey,
                                         const std::string& pixelFormat) {
  engine::skeleton::Skeleton& skeleton = *getSkeleton();
  const int slotIndex = skeleton.findSlotIndex(slotName);
  if (slotIndex < 0) return;
  engine::skeleton::Slot& slot = skeleton.slots()[slotIndex];
  // Everything the replacement needs is checked before the current one goes,
  // so a failure leaves the slot as it was.
  KQSkeletonPageTextures::install();  // the generated atlas asks it for the page
  // Looked up here for its size and to fail early. The page gets its texture separately, when the
  // atlas text is parsed and the installed function is asked for a page called imageKey.
  engine::Texture* texture = KQSkeletonPageTextures::find(imageKey);
  // The attachment named in the slot's setup data, not the one shown now, so replacing a
  // replacement still takes its placement from the skeleton. The cast gives null for an attachment
  // that is not a region.
  auto* setup = dynamic_cast<engine::skeleton::RegionAttachment*>(
      skeleton.getAttachment(slotIndex, slot.data().attachmentName));
  if (!texture || !setup) {
    // The logged name tells the cases apart: the image key when the texture is missing, the slot
    // name when there is no region attachment to copy from.
    engine::logWarning("KQUtils", "%s: %s", "setSlotTexture", !texture ? imageKey.c_str() : slotName.c_str());
    return;
  }
  const engine::Size size = texture->getContentSize();
  std::unique_ptr<engine::skeleton::Atlas> atlas =
      engine::skeleton::Atlas::createFromText(oneRegionAtlasText(imageKey, pixelFormat, size.width, size.height), "");
  if (!atlas) return;
  std::unique_ptr<engine::skeleton::RegionAttachment> attachment =
      engine::skeleton::AtlasAttachmentLoader(*atlas).newRegionAttachment(REGION_NAME, REGION_NAME);
  if (!attachment) return;
  disposeSlotAttachment(&slot);
  // Width and height come from the setup attachment too, so the picture is stretched to the old
  // region: a 64 by 64 picture in a 100 by 50 region is shown at 100 by 50. updateOffset derives
  // the corners from these fields and so has to follow them.
  attachment->x = setup->x;
  attachment->y = setup->y;
  attachment->scaleX = setup->scaleX;
  attachment->scaleY = setup->scaleY;
  attachment->rotation = setup->rotation;
  attachment->width = setup->width;
  attachment->height = setup->height;
  attachment->updateOffset();
  slot.setAttachment(attachment.get());
  // Pushed as a pair, so that one index finds an attachment and its atlas in the two vectors;
  // disposeSlotAttachment relies on this. Moving the unique_ptr leaves the address held by the
  // slot valid.
  replacementAtlases_.push_back(std::move(atlas));
  replacementAttachments_.push_back(std::move(attachment));
}

// Lends the texture to the registry under a fixed key for the length of the call, so the lookup by
// name finds it. The key has to be removed afterwards: the registry keeps the first texture under
// a key, and the next call would otherwise show this one again.
void KQSkeletonAnimation::setSlotTexture(const std::string& slotName, engine::Texture* texture) {
  _addSlotAttachmentTexture(SLOT_TEXTURE_KEY, texture);
  setSlotTexture(slotName, SLOT_TEXTURE_KEY, "RGBA8888");
  _removeSlotAttachmentTexture(SLOT_TEXTURE_KEY);
}

// Leaves the slot empty whether it showed a replacement or an attachment of the skeleton itself.
void KQSkeletonAnimation::clearSlotTexture(const std::string& slotName) {
  engine::skeleton::Slot* slot = getSkeleton()->findSlot(slotName);
  if (!slot) return;
  disposeSlotAttachment(slot);
  slot->setAttachment(nullptr);
}

// Finds the replacement by comparing addresses, so a slot showing one of the skeleton's own
// attachments, or nothing, is left alone.
void KQSkeletonAnimation::disposeSlotAttachment(engine::skeleton::Slot* slot) {
  if (!slot) return;
  const auto found = std::find_if(replacementAttachments_.begin(), replacementAttachments_.end(),
                                  [slot](const auto& a) { return a.get() == slot->attachment(); });
  if (found == replacementAttachments_.end()) return;
  // The slot must not keep pointing at what is disposed here.
  slot->setAttachment(nullptr);
  // Taken before the erase, which invalidates the iterator. The attachment is destroyed before the
  // atlas whose region it was made from.
  const size_t index = static_cast<size_t>(found - replacementAttachments_.begin());
  replacementAttachments_.erase(found);
  replacementAtlases_.erase(replacementAtlases_.begin() + static_cast<std::ptrdiff_t>(index));
}

// ---- Geometry ----------------------------------------------------------------------------

engine::Vec2 KQSkeletonAnimation::getBoneWorldPosition(const engine::skeleton::Bone* bone) {
  engine::skeleton::Bone* root = getSkeleton()->findBone("root");
  if (!bone || !root) {
    engine::logWarning("KQUtils", "%s: %s", "getBoneWorldPosition", "no such bone");
    return {};
  }
  // A plain sum in which the node's scale and rotation take no part: node x 100, root x 10 and
  // bone x 30 give 140.
  return {getPositionX() + root->worldX + bone->worldX, getPositionY() + root->worldY + bone->worldY};
}

engine::Vec2 KQSkeletonAnimation::getBoneWorldPosition(const std::string& boneName) {
  return getBoneWorldPosition(getSkeleton()->findBone(boneName));
}

engine::Vec2 KQSkeletonAnimation::getSlotWorldPosition(const engine::skeleton::Slot* slot) {
  // A null slot is passed on as a null bone, so the warning and the default result come from the
  // bone overload.
  return getBoneWorldPosition(slot ? &slot->bone() : nullptr);
}

engine::Vec2 KQSkeletonAnimation::getSlotWorldPosition(const std::string& slotName) {
  return getSlotWorldPosition(getSkeleton()->findSlot(slotName));
}

engine::Vec2 KQSkeletonAnimation::getSlotAnchorPoint(const engine::skeleton::Slot* slot) {
  const auto* region =
      slot ? dynamic_cast<const engine::skeleton::RegionAttachment*>(slot->attachment()) : nullptr;
  if (!region) {
    engine::logWarning("KQUtils", "%s: %s", "getSlotAnchorPoint", "no region attachment");
    return {};
  }
  // The anchor is the bone's origin as a fraction of the region. The region's offset is negated,
  // turned back by its rotation, divided by the scaled size and counted from the middle. With x
  // 10, y 0, width and height 40 and scale 1, no rotation gives (0.25, 0.5) and 90 degrees gives
  // (0.5, 0.75).
  const float r = region->rotation * engine::kPi / 180.0f;
  const float dx = region->width * region->scaleX;
  const float dy = region->height * region->scaleY;
  // An axis of zero extent has its anchor in the middle.
  return {dx == 0 ? 0.5f : (-region->x * std::cos(r) - region->y * std::sin(r)) / dx + 0.5f,
          dy == 0 ? 0.5f : (region->x * std::sin(r) - region->y * std::cos(r)) / dy + 0.5f};
}

engine::Vec2 KQSkeletonAnimation::getSlotAnchorPoint(const std::string& slotName) {
  return getSlotAnchorPoint(getSkeleton()->findSlot(slotName));
}

// Writes all four outputs even for a null slot, with warnings from the two getters. The size is
// the region's before scaling, unlike the one used for the anchor, and the rotation is the bone's
// without the region's own.
void KQSkeletonAnimation::getSlotInfo(const engine::skeleton::Slot* slot, engine::Vec2& anchor,
                                      engine::Vec2& position, engine::Size& size, float& rotation) {
  anchor = getSlotAnchorPoint(slot);
  position = getSlotWorldPosition(slot);
  const auto* region =
      slot ? dynamic_cast<const engine::skeleton::RegionAttachment*>(slot->attachment()) : nullptr;
  size = region ? engine::Size(region->width, region->height) : engine::Size();
  rotation = slot ? slot->bone().rotation : 0;
}

void KQSkeletonAnimation::getSlotInfo(const std::string& slotName, engine::Vec2& anchor, engine::Vec2& position,
                                      engine::Size& size, float& rotation) {
  getSlotInfo(getSkeleton()->findSlot(slotName), anchor, position, size, rotation);
}
