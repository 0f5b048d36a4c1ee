// Particle definitions: the property list read into an emitter's settings,
// then a system built from it and stepped.
#include "FuzzSupport.h"
#include "engine/files/PropertyList.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleDefinitionCache.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startInput();
  const engine::Value root = engine::PropertyList::parse(data, size, "fuzz.plist");
  if (!root.isMap()) return 0;
  engine::ParticleConfig config;
  std::string error;
  if (!engine::readParticleConfig(root.asMap(), config, error)) return 0;
  if (!fuzz::withGL()) return 0;
  if (engine::ParticleSystem* system = engine::ParticleSystem::create(fuzz::writeInput(data, size, "fuzz.plist"))) {
    for (int i = 0; i < 3; ++i) system->update(1.0f / 60);
  }
  // Every input is written to the same file: the next one is read anew.
  engine::ParticleDefinitionCache::shared().removeAllDefinitions();
  engine::AutoreleasePool::shared().drain();
  return 0;
}
