// Finds the picture of a particle definition: the named file (next to the
// definition first, then as an asset), else the picture embedded in the
// definition. Engine thread only (uploads through the texture cache).
#pragma once

#include <string>

#include "engine/particles/ParticleConfig.h"

namespace engine {

class Texture;

// The texture, or null with a log line naming the definition file. `key`
// receives the key the texture cache holds it under (left as it was when null).
Texture* loadParticleTexture(const ParticleConfig& config, const std::string& plistFile, std::string& key);

}  // namespace engine
