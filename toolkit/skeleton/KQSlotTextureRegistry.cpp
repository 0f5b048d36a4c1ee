/*
 * Keeps one map from keys to borrowed texture pointers, with every access made under its mutex.
 * The lock covers the map but not the textures, so whoever adds one must keep it alive while it
 * can be looked up.
 */
#include "toolkit/skeleton/KQSlotTextureRegistry.h"

#include <map>
#include <mutex>

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, engine::Texture*> textures;
};

Registry& registry() {
  // Built on first use, which C++ makes thread-safe.
  static Registry instance;
  return instance;
}

}  // namespace

void _addSlotAttachmentTexture(const std::string& key, engine::Texture* texture) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.textures.emplace(key, texture);
}

void _removeSlotAttachmentTexture(const std::string& key) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.textures.erase(key);
}

engine::Texture* _getSlotAttachmentTexture(const std::string& key) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const auto found = r.textures.find(key);
  return found == r.textures.end() ? nullptr : found->second;
}

void _clearSlotAttachmentTexture() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.textures.clear();
}
