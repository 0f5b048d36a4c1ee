// KQSkeletonDataCache: the layout loader's process-wide cache of parsed
// skeletons by skeleton file name, so every node a layout makes from one file
// shares one parse, and the layout preloader can parse ahead of time on its
// worker. One reference per entry; entries live until removeUnusedSkeletonData
// finds them unused.
// Engine thread and the preloader's worker; a mutex guards the map.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "toolkit/skeleton/KQSkeletonData.h"

class KQSkeletonDataCache {
 public:
  // Receives (skeleton file, atlas file, user data) on the engine thread.
  using AsyncCallback =
      std::function<void(const std::string& skeletonFile, const std::string& atlasFile, void* userData)>;

  static KQSkeletonDataCache* getInstance();
  ~KQSkeletonDataCache();

  // The entry, or null.
  KQSkeletonData* getSkeletonData(const std::string& skeletonFile);
  // The entry, parsed and stored first when absent; null when the files
  // cannot be loaded (nothing is stored then).
  KQSkeletonData* addSkeletonData(const std::string& skeletonFile, const std::string& atlasFile);
  // Stores the pair under the name and takes both; false (the caller keeps
  // them) when the name is present.
  bool addSkeletonData(const std::string& name, std::unique_ptr<engine::skeleton::SkeletonData>& data,
                       std::unique_ptr<engine::skeleton::Atlas>& atlas);
  // Parses through the layout preloader's worker; the callback (may be empty)
  // follows on the engine thread once the skeleton is in the cache.
  void addSkeletonDataAsync(const std::string& skeletonFile, const std::string& atlasFile, void* userData,
                            AsyncCallback callback);
  // Releases the entries no node uses any more.
  void removeUnusedSkeletonData();

 private:
  KQSkeletonDataCache() = default;
  // Stores `data` (one reference handed over) unless an entry appeared
  // meanwhile, in which case `data` is released; returns the stored entry.
  KQSkeletonData* store(const std::string& name, KQSkeletonData* data);

  std::mutex mutex_;
  std::map<std::string, KQSkeletonData*> entries_;
};
