// Particle definitions by file name: each definition file is read, parsed and
// checked once, and every system made from it later starts from the stored
// settings without touching the file. Pictures stay the texture cache's: an
// entry keeps the key its picture is cached under and looks the texture up
// for each system, loading it again when the texture cache has dropped it,
// so purging textures (unused ones, all of them with a GL context) works as
// before and no entry hands out a texture of a context that is gone. A file
// that cannot make an emitter is not stored: each attempt reads and logs it
// again. Engine thread only (pictures upload through the texture cache).
#pragma once

#include <string>
#include <unordered_map>

#include "engine/particles/ParticleConfig.h"

namespace engine {

class Texture;

class ParticleDefinitionCache {
 public:
  struct Definition {
    // The checked settings; null (logged) when the file is missing,
    // malformed or describes no working emitter.
    const ParticleConfig* config = nullptr;
    // Null (logged) when the picture is missing: the system runs and draws nothing.
    Texture* texture = nullptr;
  };

  static ParticleDefinitionCache& shared();

  // The stored definition of the file, read and stored first when absent.
  // The settings stay valid until the entries are removed.
  Definition definitionFor(const std::string& plistFile);
  // Drops every stored definition (scene changes, memory warnings, shut-down);
  // systems made from them keep their settings and textures.
  void removeAllDefinitions() { entries_.clear(); }
  size_t getDefinitionCount() const { return entries_.size(); }

 private:
  struct Entry {
    ParticleConfig config;
    std::string textureKey;  // empty until the picture has been found
  };

  ParticleDefinitionCache() = default;
  // The entry read from the file, or null (logged; nothing stored).
  Entry* load(const std::string& plistFile);

  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
