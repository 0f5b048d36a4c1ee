// The process-wide texture cache: textures by the path they were loaded from
// or by a key given with an image. Pictures load synchronously, or
// asynchronously: a worker thread decodes, the engine thread uploads and
// calls back in processAsyncResults(), which the frame loop runs once per
// frame. The map is guarded by a mutex (lookups may come from other
// threads); loading, removing and call-backs belong to the engine thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/Handler.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class Image;

class TextureCache {
 public:
  // Receives the texture, or null when the picture could not be loaded.
  using Callback = Handler<void(Texture*)>;

  static TextureCache& shared();
  ~TextureCache();

  // The cached texture for the path, else decoded and uploaded now. Null
  // (logged) for a missing or corrupt picture; nothing is cached then.
  Texture* addImage(const std::string& path);
  // A texture of the image under `key`, replacing what the key held.
  Texture* addImage(const Image& image, const std::string& key);
  // The cached texture, or null.
  Texture* textureForKey(const std::string& key) const;

  // Loads in the background. When the path is cached the call-back runs at
  // once; otherwise from a later processAsyncResults(). Call-backs whose
  // target has gone, or was cancelled, are never called.
  void addImageAsync(const std::string& path, const Callback& callback);
  // Withdraws every pending call-back aimed at `target`.
  void cancelAsync(const Ref* target);
  // Uploads what the worker has decoded and delivers the call-backs.
  void processAsyncResults();
  // With true, processAsyncResults() first waits for every queued decode, so
  // a picture asked for in one frame arrives in the next however busy the
  // machine is: runs on a fixed frame time replay exactly. Off by default,
  // where a slow decode never holds a frame up.
  void setDeliveryWaitsForDecodes(bool waits) { deliveryWaitsForDecodes_ = waits; }
  // Blocks until the worker has decoded every queued picture (tests, shut-down).
  void waitForDecodes();
  size_t pendingAsyncCount() const { return waiting_.size(); }

  void removeTexture(const Texture* texture);
  void removeTextureForKey(const std::string& key);
  // Drops every texture that nothing but the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t getTextureCount() const;

 private:
  struct Decoded {
    std::string path;
    Image* image = nullptr;  // owned (one reference); null when decoding failed
  };

  TextureCache() = default;
  void workerLoop();
  void insert(const std::string& key, Texture* texture);

  mutable std::mutex mapMutex_;
  std::unordered_map<std::string, RefPtr<Texture>> textures_;

  // Worker side: paths to decode and what came out, under queueMutex_.
  std::mutex queueMutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::string> requests_;
  std::vector<Decoded> results_;
  bool decoding_ = false;
  bool stopping_ = false;
  std::thread worker_;

  // Engine thread only: call-backs waiting for a path, and a reused batch.
  std::unordered_map<std::string, std::vector<Callback>> waiting_;
  std::vector<Decoded> delivering_;
  bool deliveryWaitsForDecodes_ = false;
};

}  // namespace engine
