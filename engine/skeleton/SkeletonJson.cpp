/*
 * Turns skeleton JSON into SkeletonData, one section at a time. readFile loads the bytes and
 * passes them to readText, which parses them into a cJSON tree and runs the readers in a fixed
 * order: bones, slots, skins, events, animations. The order matters because slots look up bones by
 * name, skins look up slots, and the animation reader is given the data filled so far. A reader
 * that returns false ends the chain, and the partly built data is dropped.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <fstream>
#include <sstream>

#include <cjson/cJSON.h>

#include "engine/base/Log.h"
#include "engine/files/JsonDocument.h"
#include "engine/skeleton/JsonAnimation.h"
#include "engine/skeleton/JsonValues.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

namespace {

const char* const TAG = "SkeletonJson";

// The member as an object or array of the wanted kind; null when absent.
// `ok` turns false (with a log line) when it is present but of another kind.
const cJSON* section(const cJSON* root, const char* key, bool wantArray, bool& ok) {
  const cJSON* item = cJSON_GetObjectItemCaseSensitive(root, key);
  if (!item) return nullptr;
  // `ok` is only lowered here and never raised, so the caller must start it at true. An absent
  // section leaves it alone.
  if (wantArray ? !cJSON_IsArray(item) : !cJSON_IsObject(item)) {
    logError(TAG, "\"%s\" is not an %s", key, wantArray ? "array" : "object");
    ok = false;
    return nullptr;
  }
  return item;
}

// Without a "color" member rgba keeps what the caller put there, so callers fill it with opaque
// white first.
bool readColor(const cJSON* object, float* rgba, const char* owner) {
  const char* text = jsonString(object, "color", nullptr);
  if (!text) return true;
  if (parseHexColor(text, rgba)) return true;
  logError(TAG, "%s has a malformed colour '%s'", owner, text);
  return false;
}

bool readBones(const cJSON* root, SkeletonData& data, float scale) {
  bool ok = true;
  const cJSON* bones = section(root, "bones", true, ok);
  const cJSON* item = nullptr;
  // The macro loops zero times over a null section, so a file without bones passes this step with
  // an empty list.
  cJSON_ArrayForEach(item, bones) {
    const char* name = jsonString(item, "name", nullptr);
    if (!cJSON_IsObject(item) || !name) {
      logError(TAG, "a bone has no name");
      return false;
    }
    BoneData bone;
    bone.name = name;
    // The search covers only the bones already pushed, so a parent's index is lower than its
    // child's and no cycle can form. After root and arm, a hand with parent "arm" gets index 1;
    // naming a bone that comes later in the file fails.
    if (const char* parent = jsonString(item, "parent", nullptr)) {
      bone.parent = data.findBoneIndex(parent);
      if (bone.parent < 0) {
        logError(TAG, "bone %s: parent %s is not an earlier bone", name, parent);
        return false;
      }
    }
    // Only distances take the scale: at 0.5 an x of 40 becomes 20. Angles and scale factors have
    // no length in them and are stored as read.
    bone.length = jsonFloat(item, "length", 0) * scale;
    bone.x = jsonFloat(item, "x", 0) * scale;
    bone.y = jsonFloat(item, "y", 0) * scale;
    bone.rotation = jsonFloat(item, "rotation", 0);
    bone.scaleX = jsonFloat(item, "scaleX", 1);
    bone.scaleY = jsonFloat(item, "scaleY", 1);
    bone.inheritScale = jsonBool(item, "inheritScale", true);
    bone.inheritRotation = jsonBool(item, "inheritRotation", true);
    // From here on the bone can be found by name, as the parent of later bones.
    data.bones.push_back(std::move(bone));
  }
  return ok;
}

bool readSlots(const cJSON* root, SkeletonData& data) {
  bool ok = true;
  const cJSON* slots = section(root, "slots", true, ok);
  const cJSON* item = nullptr;
  cJSON_ArrayForEach(item, slots) {
    const char* name = jsonString(item, "name", nullptr);
    if (!cJSON_IsObject(item) || !name) {
      logError(TAG, "a slot has no name");
      return false;
    }
    SlotData slot;
    slot.name = name;
    const char* boneName = jsonString(item, "bone", "");
    slot.bone = data.findBoneIndex(boneName);
    // A slot is stored only with a valid index into bones.
    if (slot.bone < 0) {
      logError(TAG, "slot %s: no bone named '%s'", name, boneName);
      return false;
    }
    float rgba[4] = {1, 1, 1, 1};
    if (!readColor(item, rgba, name)) return false;
    slot.r = rgba[0];
    slot.g = rgba[1];
    slot.b = rgba[2];
    slot.a = rgba[3];
    // Kept as a name, because the skins that hold the attachments are read after the slots.
    slot.attachmentName = jsonString(item, "attachment", "");
    // Older files flag additive slots with a boolean, newer ones name a blend mode.
    slot.additive = jsonBool(item, "additive", false) || std::string_view(jsonString(item, "blend", "")) == "additive";
    data.slots.push_back(std::move(slot));
  }
  return ok;
}

// Null with `ok` still true when the attachment is skipped (another kind, or a
// region the atlas lacks); `ok` false when it is malformed.
std::unique_ptr<Attachment> readAttachment(const cJSON* item, const char* name, const AtlasAttachmentLoader& loader,
                                           float scale, bool& ok) {
  if (!cJSON_IsObject(item)) {
    logError(TAG, "attachment %s is not an object", name);
    ok = false;
    return nullptr;
  }
  // An attachment without a type counts as a region.
  const char* type = jsonString(item, "type", "region");
  if (std::string_view(type) != "region") {
    logInfo(TAG, "attachment %s: kind '%s' is not drawn, skipped", name, type);
    return nullptr;
  }
  // The path falls back to the "name" member and then to the key in the skin. A key "head" with
  // name "head-v2" and no path gives the loader the name "head" and the path "head-v2".
  const char* path = jsonString(item, "path", jsonString(item, "name", name));
  std::unique_ptr<RegionAttachment> region = loader.newRegionAttachment(name, path);
  if (!region) return nullptr;
  region->x = jsonFloat(item, "x", 0) * scale;
  region->y = jsonFloat(item, "y", 0) * scale;
  region->scaleX = jsonFloat(item, "scaleX", 1);
  region->scaleY = jsonFloat(item, "scaleY", 1);
  region->rotation = jsonFloat(item, "rotation", 0);
  // The default size is scaled too: with no width given and a scale of 0.5, the width is 16.
  region->width = jsonFloat(item, "width", 32) * scale;
  region->height = jsonFloat(item, "height", 32) * scale;
  float rgba[4] = {1, 1, 1, 1};
  if (!readColor(item, rgba, name)) {
    ok = false;
    return nullptr;
  }
  region->r = rgba[0];
  region->g = rgba[1];
  region->b = rgba[2];
  region->a = rgba[3];
  // Called after the placement and size fields are filled, so that it works from their final
  // values. New fields of that sort belong above it.
  region->updateOffset();
  return region;
}

bool readSkins(const cJSON* root, SkeletonData& data, const AtlasAttachmentLoader& loader, float scale) {
  bool ok = true;
  const cJSON* skins = section(root, "skins", false, ok);
  const cJSON* skinItem = nullptr;
  // Three maps are nested here: skin name, slot name, attachment name, as in {"default": {"arm":
  // {"hand": {}}}}. cJSON links an object's members like array items, so the same macro walks
  // them, and each member's key is in its `string` field.
  cJSON_ArrayForEach(skinItem, skins) {
    if (!cJSON_IsObject(skinItem)) {
      logError(TAG, "skin %s is not an object", skinItem->string);
      return false;
    }
    auto skin = std::make_unique<Skin>(skinItem->string);
    const cJSON* slotItem = nullptr;
    cJSON_ArrayForEach(slotItem, skinItem) {
      // The key is resolved to an index at once, since skins store attachments by slot index and
      // not by slot name.
      const int slotIndex = data.findSlotIndex(slotItem->string);
      if (slotIndex < 0 || !cJSON_IsObject(slotItem)) {
        logError(TAG, "skin %s: '%s' is not a slot's attachment map", skinItem->string, slotItem->string);
        return false;
      }
      const cJSON* attachmentItem = nullptr;
      cJSON_ArrayForEach(attachmentItem, slotItem) {
        std::unique_ptr<Attachment> attachment =
            readAttachment(attachmentItem, attachmentItem->string, loader, scale, ok);
        // `ok` has to be tested before the pointer: null alone may just mean a skipped attachment,
        // which leaves the skin without that entry while loading goes on.
        if (!ok) return false;
        if (attachment) skin->addAttachment(slotIndex, std::move(attachment));
      }
    }
    // The raw pointer is taken before the unique_ptr moves into the list. Moving it does not move
    // the Skin itself, so defaultSkin stays valid as long as the skins vector owns it. Without a
    // skin named "default" it stays null.
    if (skin->name() == "default") data.defaultSkin = skin.get();
    data.skins.push_back(std::move(skin));
  }
  return true;
}

bool readEvents(const cJSON* root, SkeletonData& data) {
  bool ok = true;
  const cJSON* events = section(root, "events", false, ok);
  const cJSON* item = nullptr;
  cJSON_ArrayForEach(item, events) {
    if (!cJSON_IsObject(item)) {
      logError(TAG, "event %s is not an object", item->string);
      return false;
    }
    auto event = std::make_unique<EventData>();
    // The member's key is the event's name; the values inside are optional and fall back to zero
    // or empty text.
    event->name = item->string;
    event->intValue = jsonInt(item, "int", 0);
    event->floatValue = jsonFloat(item, "float", 0);
    event->stringValue = jsonString(item, "string", "");
    data.events.push_back(std::move(event));
  }
  return ok;
}

bool readAnimations(const cJSON* root, SkeletonData& data, float scale) {
  bool ok = true;
  const cJSON* animations = section(root, "animations", false, ok);
  const cJSON* item = nullptr;
  cJSON_ArrayForEach(item, animations) {
    std::unique_ptr<Animation> animation = readJsonAnimation(item, data, scale);
    // One refused animation refuses the whole skeleton.
    if (!animation) return false;
    data.animations.push_back(std::move(animation));
  }
  return ok;
}

}  // namespace

std::unique_ptr<SkeletonData> SkeletonJson::readFile(const std::string& path) const {
  // Binary mode keeps the bytes as they are on disk, so the byte offset logged for malformed JSON
  // fits the file.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    logError(TAG, "cannot read skeleton file %s", path.c_str());
    return nullptr;
  }
  std::ostringstream text;
  text << file.rdbuf();
  // The temporary string lives until this statement ends, which covers the whole of readText; the
  // view must not be kept beyond it.
  std::unique_ptr<SkeletonData> data = readText(text.str());
  // readText has already logged the cause but does not know the path, so it is added here.
  if (!data) logError(TAG, "skeleton file %s was refused", path.c_str());
  return data;
}

std::unique_ptr<SkeletonData> SkeletonJson::readText(std::string_view json) const {
  size_t offset = 0;
  cJSON* root = parseJsonDocument(json, &offset);
  if (!root) {
    logError(TAG, "malformed skeleton JSON near byte %zu", offset);
    return nullptr;
  }
  auto data = std::make_unique<SkeletonData>();
  const AtlasAttachmentLoader loader(atlas_);
  bool ok = cJSON_IsObject(root);
  if (!ok) logError(TAG, "skeleton JSON is not an object");
  // The && chain stops at the first failure, so skins are not matched against a half-read slot
  // list, nor slots against half-read bones.
  ok = ok && readBones(root, *data, scale_) && readSlots(root, *data) && readSkins(root, *data, loader, scale_) &&
       readEvents(root, *data) && readAnimations(root, *data, scale_);
  // The tree is freed on success and failure alike. Key strings such as item->string point into
  // it, so what the data keeps of them must have been copied by now.
  cJSON_Delete(root);
  if (!ok) return nullptr;
  return data;
}

}  // namespace engine::skeleton
