/*
 * Keeps textures by key and moves asynchronous loads between two threads. addImageAsync() records
 * the call-back in waiting_ and queues the path; workerLoop() decodes it into results_;
 * processAsyncResults() uploads the image, stores the texture and empties the path's waiting list.
 * The queue, the results and the worker's flags share queueMutex_, while the map has its own
 * mutex. Neither lock is held while a call-back runs, so call-backs may use the cache.
 */
#include "engine/texture/TextureCache.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/image/Image.h"

namespace engine {

namespace {
constexpr const char* TAG = "TextureCache";
}  // namespace

TextureCache& TextureCache::shared() {
  static TextureCache cache;
  return cache;
}

// The worker is joined before results_ is touched without the lock. A decode under way still
// finishes and lands in results_, so its image is released here too.
TextureCache::~TextureCache() {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    stopping_ = true;
    requests_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  for (Decoded& d : results_) {
    if (d.image) d.image->release();
  }
}

void TextureCache::insert(const std::string& key, Texture* texture) {
  std::lock_guard<std::mutex> lock(mapMutex_);
  textures_[key] = texture;
}

Texture* TextureCache::textureForKey(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mapMutex_);
  const auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::addImage(const std::string& path) {
  if (Texture* cached = textureForKey(path)) return cached;
  RefPtr<Image> image(Image::createWithFile(path));
  if (!image) return nullptr;
  Texture* texture = Texture::createWithImage(*image);
  if (!texture) {
    logError(TAG, "no texture for \"%s\"", path.c_str());
    return nullptr;
  }
  insert(path, texture);
  return texture;
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
  Texture* texture = Texture::createWithImage(image);
  if (!texture) {
    logError(TAG, "no texture for key \"%s\"", key.c_str());
    return nullptr;
  }
  insert(key, texture);
  return texture;
}

void TextureCache::addImageAsync(const std::string& path, const Callback& callback) {
  if (Texture* cached = textureForKey(path)) {
    if (callback) callback(cached);
    return;
  }
  // The entry is made even without a call-back, because its presence is what marks the path as
  // queued.
  auto [entry, fresh] = waiting_.try_emplace(path);
  if (callback.isSet()) entry->second.push_back(callback);
  if (!fresh) return;  // already queued: the one decode serves every caller
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    requests_.push_back(path);
    // The thread starts with the first request, so a cache used only synchronously never has one.
    if (!worker_.joinable()) worker_ = std::thread(&TextureCache::workerLoop, this);
  }
  wake_.notify_one();
}

void TextureCache::cancelAsync(const Ref* target) {
  for (auto& [path, callbacks] : waiting_) {
    // The emptied list stays in the map: the decode still runs and its texture is cached, and a
    // new request for the path joins it instead of queueing another.
    std::erase_if(callbacks, [target](const Callback& c) { return c.hasTarget(target); });
  }
}

void TextureCache::workerLoop() {
  std::unique_lock<std::mutex> lock(queueMutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
    if (stopping_) return;
    Decoded decoded{std::move(requests_.front()), nullptr};
    requests_.pop_front();
    // While decoding, the path is in neither requests_ nor results_; this flag keeps
    // waitForDecodes() from returning too early.
    decoding_ = true;
    // Decoding runs unlocked so the engine thread can queue paths and collect results meanwhile.
    lock.unlock();
    Image* image = new Image();
    if (image->initWithFile(decoded.path)) {
      decoded.image = image;
    } else {
      image->release();
    }
    lock.lock();
    decoding_ = false;
    results_.push_back(std::move(decoded));
    if (requests_.empty()) idle_.notify_all();
  }
}

void TextureCache::waitForDecodes() {
  std::unique_lock<std::mutex> lock(queueMutex_);
  idle_.wait(lock, [this] { return stopping_ || (requests_.empty() && !decoding_); });
}

void TextureCache::processAsyncResults() {
  if (deliveryWaitsForDecodes_) waitForDecodes();
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (results_.empty()) return;
    // The batch is taken out under the lock and handled after it, since a call-back that calls
    // addImageAsync() may need queueMutex_ again.
    std::swap(results_, delivering_);
  }
  for (Decoded& d : delivering_) {
    Texture* texture = textureForKey(d.path);  // a synchronous load may have come first
    if (!texture && d.image) {
      texture = Texture::createWithImage(*d.image);
      if (texture) insert(d.path, texture);
      else logError(TAG, "no texture for \"%s\"", d.path.c_str());
    }
    if (d.image) d.image->release();
    const auto it = waiting_.find(d.path);
    if (it == waiting_.end()) continue;
    // The list leaves waiting_ before any call, so a call-back may ask for the same path again and
    // start a fresh entry.
    const std::vector<Callback> callbacks = std::move(it->second);
    waiting_.erase(it);
    for (const Callback& callback : callbacks) {
      if (callback) callback(texture);
    }
  }
  delivering_.clear();
}

void TextureCache::removeTexture(const Texture* texture) {
  if (!texture) return;
  std::lock_guard<std::mutex> lock(mapMutex_);
  // A texture stored under several keys loses all of them.
  std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mapMutex_);
  textures_.erase(key);
}

void TextureCache::removeUnusedTextures() {
  std::lock_guard<std::mutex> lock(mapMutex_);
  // A count of 1 is the map's own reference.
  std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
  std::lock_guard<std::mutex> lock(mapMutex_);
  textures_.clear();
}

size_t TextureCache::getTextureCount() const {
  std::lock_guard<std::mutex> lock(mapMutex_);
  return textures_.size();
}

}  // namespace engine
