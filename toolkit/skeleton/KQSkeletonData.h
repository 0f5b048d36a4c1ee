// KQSkeletonData: a parsed skeleton and the atlas its regions come from, as
// one reference-counted object that nodes and the skeleton-data cache share.
// It owns both (the atlas may be absent when its owner is someone else);
// destroying it disposes the skeleton data first, then the atlas. Made on any
// thread, then used on the engine thread.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

class KQSkeletonData : public engine::Ref {
 public:
  // Not autoreleased: the caller holds the creation reference (the cache's
  // entries are created off the engine thread, where no autorelease pool runs).
  static KQSkeletonData* createRetained(std::unique_ptr<engine::skeleton::SkeletonData> data,
                                        std::unique_ptr<engine::skeleton::Atlas> atlas);
  // Reads the atlas file and the skeleton JSON over it (asset paths) at the
  // scale; null (logged) when either cannot be read or parsed.
  static KQSkeletonData* loadRetained(const std::string& skeletonFile, const std::string& atlasFile, float scale);
  // The skeleton JSON (an asset path) parsed over the atlas at the scale;
  // null when it cannot be read or parsed (the parser logs why).
  static std::unique_ptr<engine::skeleton::SkeletonData> readSkeletonData(const std::string& skeletonFile,
                                                                          const engine::skeleton::Atlas& atlas,
                                                                          float scale);
  // Skeleton JSON files parsed by readSkeletonData since the process started.
  static long getParseCount();

  engine::skeleton::SkeletonData* getSkeletonData() const { return data_.get(); }
  engine::skeleton::Atlas* getAtlas() const { return atlas_.get(); }

 protected:
  ~KQSkeletonData() override;

 private:
  KQSkeletonData() = default;

  std::unique_ptr<engine::skeleton::Atlas> atlas_;
  std::unique_ptr<engine::skeleton::SkeletonData> data_;
};
