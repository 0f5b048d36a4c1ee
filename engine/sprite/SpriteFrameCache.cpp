/*
 * Turns atlas property lists into sprite frames stored by name. The loading overloads differ in
 * how they find the texture; once they have one, addFrames() checks the list's format, reads each
 * description with readFrame() and stores the result in the one map that lookups and removals use.
 * A bad list, texture or format stops the load before a frame is stored, while a bad frame is only
 * skipped.
 */
#include "engine/files/FileUtils.h"
#include "engine/sprite/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/files/PropertyList.h"
#include "engine/texture/TextureCache.h"

namespace engine {

namespace {
constexpr const char* TAG = "SpriteFrameCache";

// The numbers of a text such as "{{1,2},{3,4}}" or "{5, 6}".
std::vector<float> numbersIn(const std::string& text) {
  std::vector<float> numbers;
  const char* p = text.c_str();
  while (*p) {
    // A number starts at a digit, sign or point; strtof() then takes as much as it can, so
    // "{{1,2},{3,4}}" gives 1, 2, 3 and 4 with braces and commas passed over.
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
      char* end = nullptr;
      const float value = std::strtof(p, &end);
      // A lone sign or point starts no number and strtof() leaves `end` at `p`; stepping on one
      // character keeps the loop from running forever.
      if (end == p) {
        ++p;
        continue;
      }
      numbers.push_back(value);
      p = end;
    } else {
      ++p;
    }
  }
  return numbers;
}

bool readRect(const ValueMap& frame, const char* key, Rect& out) {
  const std::vector<float> n = numbersIn(frame.getString(key));
  if (n.size() != 4) return false;
  out = Rect(n[0], n[1], n[2], n[3]);
  return true;
}

bool readPair(const ValueMap& frame, const char* key, float& x, float& y) {
  const std::vector<float> n = numbersIn(frame.getString(key));
  if (n.size() != 2) return false;
  x = n[0];
  y = n[1];
  return true;
}

struct FrameFields {
  Rect rect;
  bool rotated = false;
  Vec2 offset;
  Size original;
};

bool readFrame(const ValueMap& frame, int format, FrameFields& f) {
  switch (format) {
    case 0:
      f.rect = Rect(frame.getFloat("x"), frame.getFloat("y"), frame.getFloat("width"), frame.getFloat("height"));
      f.offset = Vec2(frame.getFloat("offsetX"), frame.getFloat("offsetY"));
      f.original = Size(frame.getFloat("originalWidth"), frame.getFloat("originalHeight"));
      // Without a usable untrimmed size the frame counts as untrimmed: a 32 by 16 rectangle with
      // an original width of 0 gets an original size of 32 by 16.
      if (f.original.width <= 0 || f.original.height <= 0) f.original = f.rect.size;
      return f.rect.size.width > 0 && f.rect.size.height > 0;
    case 1:
    case 2:
      // Formats 1 and 2 share their keys, but a "rotated" entry counts only in format 2.
      f.rotated = format == 2 && frame.getBool("rotated");
      return readRect(frame, "frame", f.rect) && readPair(frame, "offset", f.offset.x, f.offset.y) &&
             readPair(frame, "sourceSize", f.original.width, f.original.height);
    case 3: {
      f.rotated = frame.getBool("textureRotated");
      float w = 0, h = 0;
      if (!readRect(frame, "textureRect", f.rect) || !readPair(frame, "spriteSize", w, h)) return false;
      // Only the position of "textureRect" is kept; "spriteSize" gives the size, though the
      // rectangle must still hold four numbers.
      f.rect.size = Size(w, h);
      return readPair(frame, "spriteOffset", f.offset.x, f.offset.y) &&
             readPair(frame, "spriteSourceSize", f.original.width, f.original.height);
    }
    default:
      return false;
  }
}

Texture* atlasTexture(const std::string& plist, const std::string& textureFile) {
  Texture* texture = TextureCache::shared().addImage(textureFile);
  if (!texture) logError(TAG, "atlas \"%s\": no texture \"%s\"", plist.c_str(), textureFile.c_str());
  return texture;
}
}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
  static SpriteFrameCache cache;
  return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  const ValueMap root = PropertyList::readDictionary(plist);
  if (root.empty()) return false;  // logged by the reader
  std::string textureFile;
  if (const Value* metadata = root.find("metadata"); metadata && metadata->isMap()) {
    textureFile = metadata->asMap().getString("textureFileName");
  }
  if (textureFile.empty()) {
    const size_t dot = plist.find_last_of('.');
    // With no name in the metadata, "ui/icons.plist" leads to "ui/icons.png".
    textureFile = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
  } else {
    textureFile = FileUtils::folderOf(plist) + textureFile;
  }
  Texture* texture = atlasTexture(plist, textureFile);
  return texture && addFrames(root, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  // Here the texture name is used as given, not taken from the list's folder.
  Texture* texture = atlasTexture(plist, textureFile);
  return texture && addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture) {
  if (!texture) {
    logError(TAG, "atlas \"%s\": no texture given", plist.c_str());
    return false;
  }
  const ValueMap root = PropertyList::readDictionary(plist);
  if (root.empty()) return false;
  return addFrames(root, texture, plist);
}

bool SpriteFrameCache::addFrames(const ValueMap& root, Texture* texture, const std::string& plist) {
  const Value* frames = root.find("frames");
  if (!frames || !frames->isMap()) {
    logError(TAG, "atlas \"%s\" has no \"frames\" dictionary", plist.c_str());
    return false;
  }
  int format = 0;
  if (const Value* metadata = root.find("metadata"); metadata && metadata->isMap()) {
    format = metadata->asMap().getInt("format", 0);
  }
  if (format < 0 || format > 3) {
    logError(TAG, "atlas \"%s\": unknown format %d", plist.c_str(), format);
    return false;
  }
  for (const auto& [name, description] : frames->asMap()) {
    FrameFields f;
    if (!description.isMap() || !readFrame(description.asMap(), format, f)) {
      logWarning(TAG, "atlas \"%s\": frame \"%s\" cannot be read; skipped", plist.c_str(), name.c_str());
      continue;
    }
    if (SpriteFrame* frame = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.original)) {
      frames_[name] = frame;
    }
  }
  // True even when frames were skipped, so a caller needing a certain frame must look it up.
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  const auto it = frames_.find(name);
  // The cache keeps its own reference; a caller that needs the frame after it is removed or
  // replaced must hold one too.
  return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

}  // namespace engine
