/*
 * Resolves a definition's picture to a texture held by the texture cache. loadParticleTexture
 * tries textureFromFile first and turns to textureFromEmbeddedData when no file gives a texture.
 * The one that succeeds also reports its cache key, which the definition cache uses for later
 * lookups.
 */
#include "engine/particles/ParticleTexture.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/image/Image.h"
#include "engine/particles/EmbeddedImageData.h"
#include "engine/texture/TextureCache.h"

namespace engine {

namespace {

constexpr const char* TAG = "Particles";

Texture* textureFromFile(const std::string& name, const std::string& plistFile, std::string& key) {
  const FileUtils& files = FileUtils::shared();
  const std::string beside = FileUtils::folderOf(plistFile) + name;
  const std::string* found = nullptr;
  // front() needs a non-empty name, which loadParticleTexture checks before calling. A name
  // starting with a slash skips the folder of the definition and is tried only as it stands.
  if (name.front() != '/' && files.isFileExist(beside)) {
    found = &beside;
  } else if (files.isFileExist(name)) {
    found = &name;
  }
  Texture* texture = found ? TextureCache::shared().addImage(*found) : nullptr;
  if (texture) key = *found;
  return texture;
}

Texture* textureFromEmbeddedData(const ParticleConfig& config, const std::string& plistFile, std::string& key) {
  // Definitions that embed the same picture under the same name share it.
  const std::string embeddedKey = config.textureFileName.empty() ? plistFile + "#textureImageData"
                                                                 : config.textureFileName;
  // Asking the cache first saves unpacking and decoding again. Without a picture name the key
  // derives from the definition, as in "fire.plist#textureImageData", so unnamed pictures of
  // different definitions stay apart.
  if (Texture* cached = TextureCache::shared().textureForKey(embeddedKey)) {
    key = embeddedKey;
    return cached;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  if (!unpackEmbeddedImage(config.textureImageData, bytes, error)) {
    logError(TAG, "%s: %s", plistFile.c_str(), error.c_str());
    return nullptr;
  }
  RefPtr<Image> image(Image::createWithData(bytes.data(), bytes.size(), plistFile.c_str()));
  if (!image) return nullptr;  // the decoder names the definition file
  Texture* texture = TextureCache::shared().addImage(*image, embeddedKey);
  if (texture) key = embeddedKey;
  return texture;
}

}  // namespace

Texture* loadParticleTexture(const ParticleConfig& config, const std::string& plistFile, std::string& key) {
  if (!config.textureFileName.empty()) {
    if (Texture* texture = textureFromFile(config.textureFileName, plistFile, key)) return texture;
  }
  // The embedded result is final even when null, so the message below appears only for definitions
  // without embedded data.
  if (!config.textureImageData.empty()) return textureFromEmbeddedData(config, plistFile, key);
  logError(TAG, "%s: texture \"%s\" not found and no picture embedded", plistFile.c_str(),
           config.textureFileName.c_str());
  return nullptr;
}

}  // namespace engine
