// Named sprite frames, most of them read from atlas property lists: a
// "frames" dictionary (name -> frame description) and a "metadata"
// dictionary whose "format" (0 to 3) says how frames are described; frame
// rectangle, rotation, trim offset and untrimmed size are read in each.
// Frames hold their textures, so atlases survive removal of unused textures.
// Engine thread only.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

class ValueMap;

class SpriteFrameCache {
 public:
  static SpriteFrameCache& shared();

  // The texture is the metadata's "textureFileName" beside the list, or the
  // list's name with ".png". False (logged) when the list or its texture is
  // missing or malformed; frames that cannot be read are skipped (logged).
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  bool addSpriteFramesWithFile(const std::string& plist, Texture* texture);
  // Replaces a frame of the same name.
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);

  // Null when no frame has the name.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFrames();
  size_t getSpriteFrameCount() const { return frames_.size(); }

 private:
  SpriteFrameCache() = default;
  bool addFrames(const ValueMap& root, Texture* texture, const std::string& plist);

  std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
