/*
 * Preloads layouts and skeletons in the background and calls back when their resources are ready.
 * Requests go through one queue to a single worker thread, and results return through a second
 * queue that a timer on the engine thread empties, one result per call. A layout's first pass
 * collects its textures and skeletons; the textures are then loaded asynchronously, and only
 * afterwards a second request lets the worker build the skeleton data. Each queue has its own
 * mutex, while the batch state belongs to the engine thread.
 */
#include "toolkit/layout/KQLayerJsonPreload.h"

#include <thread>

#include "engine/scene/Director.h"
#include "engine/texture/TextureCache.h"
#include "toolkit/layout/KQSkeletonDataCache.h"
#include "toolkit/skeleton/KQSkeletonPageTextures.h"

KQLayerJsonPreload* KQLayerJsonPreload::getInstance() {
  // Never destroyed: the detached worker waits on its members for ever.
  static KQLayerJsonPreload* instance = [] {
    auto* preload = new KQLayerJsonPreload();
    // Inside the static's initialiser, which runs once, so there is just one worker.
    preload->start();
    return preload;
  }();
  return instance;
}

void KQLayerJsonPreload::start() { std::thread([this] { parseJsonThreadRun(); }).detach(); }

// atlasFile stays empty here, which is how the worker recognises a layout.
void KQLayerJsonPreload::asyncPreload(const std::string& layoutFile, void* userData, PreloadCallback callback) {
  auto request = std::make_unique<PreloadInfo>();
  request->file = layoutFile;
  request->userData = userData;
  request->callback = std::move(callback);
  asyncPreload(std::move(request));
}

// atlasFile must not be empty, or the worker would parse the skeleton file as a layout.
void KQLayerJsonPreload::asyncPreloadSkeleton(const std::string& skeletonFile, const std::string& atlasFile,
                                           void* userData, PreloadCallback callback) {
  auto request = std::make_unique<PreloadInfo>();
  request->file = skeletonFile;
  request->atlasFile = atlasFile;
  request->userData = userData;
  request->callback = std::move(callback);
  asyncPreload(std::move(request));
}

void KQLayerJsonPreload::asyncPreload(std::unique_ptr<PreloadInfo> request) {
  {
    std::lock_guard lock(requestMutex_);
    requests_.push_back(std::move(request));
  }
  wake_.notify_one();
  // pending_ counts the requests whose result the timer has not taken yet; it reaches zero when
  // the timer may stop.
  ++pending_;
  // Scheduling again only refreshes the timer, so a timer dropped by a
  // director purge comes back with the next request.
  engine::Director::shared().getScheduler().schedule({this, &KQLayerJsonPreload::onCheckPreloadTimer}, 0,
                                                     engine::Scheduler::REPEAT_FOREVER, 0);
}

// The queue carries a bare pointer: whoever takes it out is responsible for it, until doCallback
// deletes it.
void KQLayerJsonPreload::pushResult(PreloadJsonResourceInfo* resources) {
  std::lock_guard lock(resultMutex_);
  results_.push_back(resources);
}

size_t KQLayerJsonPreload::getResultCount() {
  std::lock_guard lock(resultMutex_);
  return results_.size();
}

// ---- Worker --------------------------------------------------------------------------

void KQLayerJsonPreload::parseJsonThreadRun() {
  for (;;) {
    std::unique_ptr<PreloadInfo> request;
    {
      // Waiting under the queue's own lock, in a loop: no enqueue is missed
      // and spurious wake-ups go back to sleep.
      std::unique_lock lock(requestMutex_);
      wake_.wait(lock, [this] { return !requests_.empty(); });
      request = std::move(requests_.front());
      requests_.pop_front();
    }
    if (PreloadJsonResourceInfo* resources = request->resources) {
      // Atlas pages only take textures the engine thread has loaded already.
      KQSkeletonPageTextures::LookupOnly lookupOnly;
      for (const auto& [skeletonFile, atlasFile] : resources->skeletons) {
        KQSkeletonDataCache::getInstance()->addSkeletonData(skeletonFile, atlasFile);
      }
      // Set before pushResult, whose lock makes the flag and the skeleton data visible to the
      // engine thread.
      resources->done = true;
      pushResult(resources);
      continue;  // the second-stage request dies here; the resources own the first
    }
    auto* resources = new PreloadJsonResourceInfo();
    resources->request = std::move(request);
    if (!resources->request->atlasFile.empty()) parseSkeletonJson(*resources);
    else parseJson(*resources);
    pushResult(resources);
  }
}

// ---- Engine thread ---------------------------------------------------------------------

void KQLayerJsonPreload::onCheckPreloadTimer(float /*dt*/) {
  // current_ and loadedCount_ serve one batch at a time, so further results wait in the queue.
  // pending_ is not lowered here, which keeps the timer running.
  if (busy_) return;
  PreloadJsonResourceInfo* resources = nullptr;
  {
    std::lock_guard lock(resultMutex_);
    if (results_.empty()) return;
    resources = results_.front();
    results_.pop_front();
  }
  if (resources->done) {
    doCallback(resources);
  } else {
    loadedCount_ = 0;
    // Set before the first picture is requested, because a cached one calls back at once and needs
    // current_.
    busy_ = true;
    current_ = resources;
    // Copied: a cached picture calls back at once, which may finish the batch.
    const std::vector<std::string> paths(resources->textures.begin(), resources->textures.end());
    for (const std::string& path : paths) {
      engine::TextureCache::shared().addImageAsync(path, {this, &KQLayerJsonPreload::onAsyncLoadImageCallback});
    }
    // A batch without pictures would get no callback, so one is made by hand: the count becomes 1,
    // which is at least 0, and the batch completes.
    if (paths.empty()) onAsyncLoadImageCallback(nullptr);
  }
  // Lowered after doCallback, so a callback that asks for another preload keeps the timer alive. A
  // layout with skeletons passes here twice: 1 to 0 after the first stage, then again after the
  // second request has raised it to 1.
  if (--pending_ == 0) {
    engine::Director::shared().getScheduler().unschedule({this, &KQLayerJsonPreload::onCheckPreloadTimer});
  }
}

void KQLayerJsonPreload::onAsyncLoadImageCallback(engine::Texture* texture) {
  if (!current_) return;
  if (texture) current_->loaded.emplace_back(texture);
  // A null texture counts too, so a picture that fails to load does not hold up the batch.
  ++loadedCount_;
  if (loadedCount_ >= current_->textures.size()) {
    // Runs once, from the scheduler instead of directly, so current_ stays valid while the loop in
    // onCheckPreloadTimer is still requesting pictures.
    engine::Director::shared().getScheduler().schedule({this, &KQLayerJsonPreload::onAsyncLoadImageAllCompleted}, 0,
                                                       0, 0);
  }
}

void KQLayerJsonPreload::onAsyncLoadImageAllCompleted(float /*dt*/) {
  PreloadJsonResourceInfo* resources = current_;
  // Cleared first, so the next batch can start while the worker handles this one's skeletons.
  busy_ = false;
  current_ = nullptr;
  if (!resources) return;
  if (resources->skeletons.empty()) {
    doCallback(resources);
    return;
  }
  // Carries no callback of its own; the first request, kept in resources, still holds the
  // caller's.
  auto second = std::make_unique<PreloadInfo>();
  second->file = resources->request->file;
  second->resources = resources;
  asyncPreload(std::move(second));
}

void KQLayerJsonPreload::doCallback(PreloadJsonResourceInfo* resources) {
  // Deletes the resources on return, after the callback, so the request it refers to stays valid
  // throughout.
  std::unique_ptr<PreloadJsonResourceInfo> owned(resources);
  // Pages the worker found no texture for get theirs here, before anyone draws.
  for (const auto& [skeletonFile, atlasFile] : resources->skeletons) {
    // Null when the cache has no data for this file; the callback is still made.
    if (KQSkeletonData* data = KQSkeletonDataCache::getInstance()->getSkeletonData(skeletonFile)) {
      if (data->getAtlas()) KQSkeletonPageTextures::completePages(*data->getAtlas(), atlasFile);
    }
  }
  const PreloadInfo& request = *resources->request;
  if (request.callback) request.callback(request.file, request.userData);
}
