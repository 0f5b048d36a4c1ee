/*
 * Loads a skeleton from an atlas file and a JSON file and binds the two results into one
 * reference-counted holder. The atlas comes first, because the JSON is parsed against its regions,
 * and the page-texture function has to be installed before that, because creating the atlas asks
 * for page textures. A failure at either step logs the file concerned and returns null, and the
 * unique_ptrs release what was already built.
 */
#include "toolkit/skeleton/KQSkeletonData.h"

#include <atomic>
#include <new>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/skeleton/SkeletonJson.h"
#include "toolkit/skeleton/KQSkeletonPageTextures.h"

namespace {
// Atomic because skeletons may be parsed on several threads; relaxed order is enough for a plain
// count that guards no other data.
std::atomic<long> g_parseCount{0};
}  // namespace

KQSkeletonData* KQSkeletonData::createRetained(std::unique_ptr<engine::skeleton::SkeletonData> data,
                                               std::unique_ptr<engine::skeleton::Atlas> atlas) {
  // When the allocation fails, the two arguments are destroyed on return, so the caller gets null
  // and has nothing to free.
  auto* holder = new (std::nothrow) KQSkeletonData();
  if (!holder) return nullptr;
  holder->data_ = std::move(data);
  holder->atlas_ = std::move(atlas);
  return holder;
}

KQSkeletonData* KQSkeletonData::loadRetained(const std::string& skeletonFile, const std::string& atlasFile,
                                             float scale) {
  KQSkeletonPageTextures::install();
  const std::string atlasText = engine::FileUtils::shared().getStringFromFile(atlasFile);
  // The folder is passed without its slash: "ui/hero.atlas" gives "ui", and a name without a slash
  // gives an empty folder.
  const size_t slash = atlasFile.rfind('/');
  std::unique_ptr<engine::skeleton::Atlas> atlas =
      atlasText.empty() ? nullptr
                        : engine::skeleton::Atlas::createFromText(atlasText, slash == std::string::npos
                                                                                 ? std::string()
                                                                                 : atlasFile.substr(0, slash));
  if (!atlas) {
    engine::logWarning("KQUtils", "%s: %s", "loadSkeleton", atlasFile.c_str());
    return nullptr;
  }
  std::unique_ptr<engine::skeleton::SkeletonData> data = readSkeletonData(skeletonFile, *atlas, scale);
  if (!data) {
    engine::logWarning("KQUtils", "%s: %s", "loadSkeleton", skeletonFile.c_str());
    return nullptr;
  }
  return createRetained(std::move(data), std::move(atlas));
}

std::unique_ptr<engine::skeleton::SkeletonData> KQSkeletonData::readSkeletonData(
    const std::string& skeletonFile, const engine::skeleton::Atlas& atlas, float scale) {
  const std::string json = engine::FileUtils::shared().getStringFromFile(skeletonFile);
  // Counted before the text is checked, so a file that is empty or cannot be read counts as well.
  g_parseCount.fetch_add(1, std::memory_order_relaxed);
  return json.empty() ? nullptr : engine::skeleton::SkeletonJson(atlas, scale).readText(json);
}

long KQSkeletonData::getParseCount() { return g_parseCount.load(std::memory_order_relaxed); }

KQSkeletonData::~KQSkeletonData() {
  // The data's attachments point into the atlas's pages.
  data_.reset();
  atlas_.reset();
}
