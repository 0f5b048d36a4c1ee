// The host's page-texture function for skeleton atlases: a page named after
// a registry key shows that texture, any other page the texture cache's
// picture of the page path. On the engine thread a missing picture is loaded;
// inside a LookupOnly scope (the layout preloader's worker) only textures
// already in the cache are used, so no GL work happens off the engine thread.
#pragma once

#include <string>

namespace engine {
class Texture;
namespace skeleton {
struct AtlasPage;
class Atlas;
}  // namespace skeleton
}  // namespace engine

namespace KQSkeletonPageTextures {

// Installs the function once for the process (later calls do nothing).
void install();

// While alive, page textures on this thread are looked up, never loaded.
class LookupOnly {
 public:
  LookupOnly();
  ~LookupOnly();
  LookupOnly(const LookupOnly&) = delete;
  LookupOnly& operator=(const LookupOnly&) = delete;

 private:
  bool previous_;
};

// The registry's texture for the path, else the texture cache's (loaded
// unless in a LookupOnly scope); null when there is none.
engine::Texture* find(const std::string& path);
// Gives every page of the atlas that still lacks a texture its picture
// (engine thread); pages named with the atlas file's folder as prefix.
void completePages(engine::skeleton::Atlas& atlas, const std::string& atlasFile);

}  // namespace KQSkeletonPageTextures
