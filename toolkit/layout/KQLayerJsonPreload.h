// KQLayerJsonPreload: warms the caches before a layout or a skeleton is
// shown. A worker thread reads the layout JSON or the skeleton's atlas and
// collects the pictures they name; the engine thread loads those textures
// asynchronously, one request's batch at a time; the worker then parses the
// skeletons into KQSkeletonDataCache; finally the requester is called back on
// the engine thread. Process-wide and never destroyed; the worker only reads
// files and parses (no GL, no nodes, no texture loading).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "toolkit/layout/TNJson.h"

struct PreloadJsonResourceInfo;

// Receives the request's file and user data on the engine thread. An
// engine::Handler converts to it and is skipped once its target is gone.
using PreloadCallback = std::function<void(const std::string& file, void* userData)>;

struct PreloadInfo {
  std::string file;       // the layout file, or the skeleton data file
  std::string atlasFile;  // empty for a layout request
  PreloadCallback callback;
  void* userData = nullptr;
  // Set only on the second stage (skeleton parsing); not owned.
  PreloadJsonResourceInfo* resources = nullptr;
};

struct PreloadJsonResourceInfo {
  std::unique_ptr<PreloadInfo> request;
  std::set<std::string> textures;
  std::map<std::string, std::string> skeletons;  // skeleton file -> atlas file
  bool done = false;
  // The batch's textures, kept loaded until the call-back.
  std::vector<engine::RefPtr<engine::Texture>> loaded;
};

class KQLayerJsonPreload : public engine::Ref {
 public:
  static KQLayerJsonPreload* getInstance();

  void asyncPreload(const std::string& layoutFile, void* userData, PreloadCallback callback);
  void asyncPreloadSkeleton(const std::string& skeletonFile, const std::string& atlasFile, void* userData,
                         PreloadCallback callback);
  void asyncPreload(std::unique_ptr<PreloadInfo> request);

  // ---- Worker thread --------------------------------------------------------------
  void parseJsonThreadRun();
  void parseJson(PreloadJsonResourceInfo& resources);
  void parseJsonNode(tn::Json* widget, PreloadJsonResourceInfo& resources, bool atlasBased);
  void parseSkeletonJson(PreloadJsonResourceInfo& resources);
  void parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo& resources);

  // ---- Engine thread ----------------------------------------------------------------
  void onCheckPreloadTimer(float dt);
  void onAsyncLoadImageCallback(engine::Texture* texture);
  void onAsyncLoadImageAllCompleted(float dt);
  void doCallback(PreloadJsonResourceInfo* resources);

  // Requests not yet taken off the result queue, and whether a batch loads.
  int getPendingCount() const { return pending_; }
  bool isBusy() const { return busy_; }
  // Results the worker has finished and the engine thread not yet taken.
  size_t getResultCount();

 private:
  KQLayerJsonPreload() = default;
  void start();
  void pushResult(PreloadJsonResourceInfo* resources);
  // Relative picture paths only, each once.
  static void addTexture(PreloadJsonResourceInfo& resources, const std::string& path);

  std::mutex requestMutex_;
  std::condition_variable wake_;
  std::deque<std::unique_ptr<PreloadInfo>> requests_;
  std::mutex resultMutex_;
  std::deque<PreloadJsonResourceInfo*> results_;

  // Engine thread only.
  int pending_ = 0;
  bool busy_ = false;
  PreloadJsonResourceInfo* current_ = nullptr;
  size_t loadedCount_ = 0;
};
