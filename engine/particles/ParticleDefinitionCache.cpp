/*
 * Serves particle settings by file name from a map that fills on demand. definitionFor looks the
 * name up and calls load on a miss, then finds the picture separately, through the key kept in the
 * entry. Failed loads return before the insert, so the map holds checked settings only.
 */
#include "engine/particles/ParticleDefinitionCache.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/files/PropertyList.h"
#include "engine/particles/ParticleTexture.h"
#include "engine/texture/TextureCache.h"

namespace engine {

namespace {
constexpr const char* TAG = "Particles";
}  // namespace

ParticleDefinitionCache& ParticleDefinitionCache::shared() {
  static ParticleDefinitionCache cache;
  return cache;
}

ParticleDefinitionCache::Entry* ParticleDefinitionCache::load(const std::string& plistFile) {
  const Value file = PropertyList::readFile(plistFile);
  if (file.isNull()) return nullptr;  // missing or malformed, logged by the reader with the name
  const ValueMap& definition = file.asMap();
  if (definition.empty()) {
    logError(TAG, "%s: no particle definition", plistFile.c_str());
    return nullptr;
  }
  Entry entry;
  std::string error;
  if (!readParticleConfig(definition, entry.config, error)) {
    logError(TAG, "%s: %s", plistFile.c_str(), error.c_str());
    return nullptr;
  }
  // Map nodes keep their address when later inserts rehash the table, so this pointer, and the
  // config pointer handed out from it, survive further loads.
  return &entries_.emplace(plistFile, std::move(entry)).first->second;
}

ParticleDefinitionCache::Definition ParticleDefinitionCache::definitionFor(const std::string& plistFile) {
  const auto found = entries_.find(plistFile);
  Entry* entry = found != entries_.end() ? &found->second : load(plistFile);
  if (!entry) return {};
  Texture* texture = entry->textureKey.empty() ? nullptr : TextureCache::shared().textureForKey(entry->textureKey);
  // First use, or the texture cache let the picture go: found (and logged when missing) anew.
  if (!texture) texture = loadParticleTexture(entry->config, plistFile, entry->textureKey);
  return {&entry->config, texture};
}

}  // namespace engine
