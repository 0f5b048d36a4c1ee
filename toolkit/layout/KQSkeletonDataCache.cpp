/*
 * Maps a name to one parsed skeleton and takes mutex_ for every access to the map. Loading from
 * files looks the name up, parses without the lock and then calls store, which settles a race
 * between two threads. The asynchronous form goes through the layout preloader instead.
 */
#include "toolkit/layout/KQSkeletonDataCache.h"

#include "toolkit/layout/KQLayerJsonPreload.h"

KQSkeletonDataCache* KQSkeletonDataCache::getInstance() {
  static KQSkeletonDataCache instance;
  return &instance;
}

KQSkeletonDataCache::~KQSkeletonDataCache() { removeUnusedSkeletonData(); }

// No reference is added for the caller, so one that keeps the pointer must retain it before
// removeUnusedSkeletonData can run.
KQSkeletonData* KQSkeletonDataCache::getSkeletonData(const std::string& skeletonFile) {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(skeletonFile);
  return found == entries_.end() ? nullptr : found->second;
}

KQSkeletonData* KQSkeletonDataCache::addSkeletonData(const std::string& skeletonFile, const std::string& atlasFile) {
  if (KQSkeletonData* existing = getSkeletonData(skeletonFile)) return existing;
  // Parsing is the slow part: it runs outside the lock.
  KQSkeletonData* loaded = KQSkeletonData::loadRetained(skeletonFile, atlasFile, 1.0f);
  if (!loaded) return nullptr;
  return store(skeletonFile, loaded);
}

bool KQSkeletonDataCache::addSkeletonData(const std::string& name,
                                          std::unique_ptr<engine::skeleton::SkeletonData>& data,
                                          std::unique_ptr<engine::skeleton::Atlas>& atlas) {
  std::lock_guard lock(mutex_);
  // Tested before the moves, so that a refusal here leaves both pointers with the caller.
  if (!data || entries_.count(name)) return false;
  KQSkeletonData* holder = KQSkeletonData::createRetained(std::move(data), std::move(atlas));
  if (!holder) return false;
  entries_.emplace(name, holder);
  return true;
}

KQSkeletonData* KQSkeletonDataCache::store(const std::string& name, KQSkeletonData* data) {
  std::lock_guard lock(mutex_);
  // Another thread may have stored the same file while this one parsed.
  const auto [it, inserted] = entries_.emplace(name, data);
  // The thread that comes second gives up its own parse and gets the stored one.
  if (!inserted) data->release();
  return it->second;
}

void KQSkeletonDataCache::removeUnusedSkeletonData() {
  std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A count of 1 means that the cache's own reference is the last.
    if (it->second->referenceCount() == 1) {
      it->second->release();
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void KQSkeletonDataCache::addSkeletonDataAsync(const std::string& skeletonFile, const std::string& atlasFile,
                                               void* userData, AsyncCallback callback) {
  PreloadCallback done;
  // An empty callback leaves `done` empty too; wrapped in the lambda it would look callable and
  // throw when called.
  if (callback) {
    // The preloader passes back only the file and the user data, so the atlas name travels in the
    // capture.
    done = [atlasFile, callback = std::move(callback)](const std::string& file, void* data) {
      callback(file, atlasFile, data);
    };
  }
  KQLayerJsonPreload::getInstance()->asyncPreloadSkeleton(skeletonFile, atlasFile, userData, std::move(done));
}
