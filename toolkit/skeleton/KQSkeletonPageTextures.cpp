/*
 * Supplies textures to skeleton atlas pages, trying the slot texture registry before the texture
 * cache. The runtime calls fillPage through the installed function, and completePages calls it
 * directly for pages still without a texture. A per-thread flag decides whether a cache miss may
 * load the picture.
 */
#include "toolkit/skeleton/KQSkeletonPageTextures.h"

#include <mutex>

#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"
#include "engine/texture/TextureCache.h"
#include "toolkit/KQUtils.h"
#include "toolkit/skeleton/KQSlotTextureRegistry.h"

namespace KQSkeletonPageTextures {

namespace {

// Kept per thread, so a worker's lookup scope does not stop the engine thread from loading.
thread_local bool t_lookupOnly = false;

void fillPage(engine::skeleton::AtlasPage& page, const std::string& path) {
  // The page's own name first: generated one-region atlases name their page
  // after a registry key.
  engine::Texture* texture = _getSlotAttachmentTexture(page.name);
  if (!texture) texture = find(path);
  if (!texture) return;
  page.setTexture(texture, texture->getPixelsWide(), texture->getPixelsHigh());
}

}  // namespace

LookupOnly::LookupOnly() : previous_(t_lookupOnly) { t_lookupOnly = true; }
// Restores the earlier value instead of false, so the end of a nested scope leaves the outer one
// in force.
LookupOnly::~LookupOnly() { t_lookupOnly = previous_; }

void install() {
  static std::once_flag once;
  std::call_once(once, [] { engine::skeleton::setPageTextureFunction(&fillPage); });
}

engine::Texture* find(const std::string& path) {
  if (engine::Texture* registered = _getSlotAttachmentTexture(path)) return registered;
  engine::TextureCache& cache = engine::TextureCache::shared();
  if (t_lookupOnly) return cache.textureForKey(path);
  return cache.addImage(path);
}

void completePages(engine::skeleton::Atlas& atlas, const std::string& atlasFile) {
  const std::string folder = KQUtils::getFilePath(atlasFile);
  for (const auto& page : atlas.pages()) {
    if (!page->texture) fillPage(*page, folder + page->name);
    // Checked again because fillPage leaves the page unchanged when it finds no texture.
    if (!page->texture) engine::logWarning("KQUtils", "%s: %s", "completePages", page->name.c_str());
  }
}

}  // namespace KQSkeletonPageTextures
