/*
 * Tests the shared TextureCache: lookup and removal by key, and asynchronous loading. An
 * asynchronous load has two halves, a decode on a worker and a delivery in processAsyncResults,
 * which puts the texture in the cache and calls the receivers. Tests wait for the first half and
 * run the second themselves, so their results do not depend on timing. Receiver records each call,
 * and the fixture empties the cache after every test because the cache outlives them.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/scene/Director.h"
#include "engine/texture/TextureCache.h"
#include "support/HeadlessGL.h"

namespace {

using engine::RefPtr;
using engine::Texture;
using engine::TextureCache;

const std::string PICTURE = std::string(VELMORA_TEST_FIXTURES) + "/image/rgba3x2.png";
const std::string CORRUPT = std::string(VELMORA_TEST_FIXTURES) + "/image/truncated.png";
const std::string MISSING = std::string(VELMORA_TEST_FIXTURES) + "/image/none-such.png";

// Records what an asynchronous load delivered, and on which thread.
class Receiver : public engine::Ref {
 public:
  // The caller owns the first reference. Most tests put the object in a RefPtr, which takes its
  // own, and then release this one.
  static Receiver* make() { return new Receiver(); }
  void onTexture(Texture* texture) {
    ++calls;
    // Keeps a plain pointer without a reference, so the texture must stay alive elsewhere, here in
    // the cache.
    received = texture;
    thread = std::this_thread::get_id();
  }
  int calls = 0;
  Texture* received = nullptr;
  std::thread::id thread;

 private:
  Receiver() = default;
};

class TextureCacheTest : public testsupport::HeadlessGLTest {
 protected:
  void SetUp() override {
    HeadlessGLTest::SetUp();
    // Some tests load bad pictures on purpose, and their messages would clutter the output.
    engine::setLogQuiet(true);
  }
  void TearDown() override {
    // The order matters: unfinished decodes are waited for and delivered before the cache is
    // emptied, or a late result could put a texture into the next test's cache.
    cache().waitForDecodes();
    cache().processAsyncResults();
    cache().removeAllTextures();
    engine::setLogQuiet(false);
    HeadlessGLTest::TearDown();
  }
  static TextureCache& cache() { return TextureCache::shared(); }
  // Lets the worker finish, then runs the engine-thread half of the loads.
  static void finishAsync() {
    cache().waitForDecodes();
    cache().processAsyncResults();
  }
};

TEST_F(TextureCacheTest, SamePathGivesTheSameTexture) {
  Texture* first = cache().addImage(PICTURE);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache().addImage(PICTURE), first);
  EXPECT_EQ(cache().textureForKey(PICTURE), first);
  EXPECT_EQ(cache().getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, MissingOrCorruptPicturesAreNotCached) {
  std::vector<std::string> lines;
  // The hook receives messages even though the fixture has made the log quiet.
  engine::setLogHook([&](engine::LogLevel, std::string_view, std::string_view m) { lines.emplace_back(m); });
  EXPECT_EQ(cache().addImage(MISSING), nullptr);
  EXPECT_EQ(cache().addImage(CORRUPT), nullptr);
  engine::setLogHook({});
  EXPECT_EQ(cache().getTextureCount(), 0u);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("none-such.png"), std::string::npos);
  EXPECT_NE(lines[1].find("truncated.png"), std::string::npos);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesSomethingElseHolds) {
  // This reference is what keeps the picture in the cache below; "loose" has no such holder.
  RefPtr<Texture> held(cache().addImage(PICTURE));
  RefPtr<engine::Image> image(engine::Image::createWithRGBA(2, 2, nullptr, true));
  ASSERT_NE(cache().addImage(*image, "loose"), nullptr);
  // Empties the pool first, so that no reference still waiting there counts as a holder.
  engine::AutoreleasePool::shared().drain();
  cache().removeUnusedTextures();
  EXPECT_EQ(cache().textureForKey(PICTURE), held.get());
  EXPECT_EQ(cache().textureForKey("loose"), nullptr);
}

TEST_F(TextureCacheTest, KeysAreReplacedAndRemoved) {
  RefPtr<engine::Image> small(engine::Image::createWithRGBA(1, 1, nullptr, true));
  RefPtr<engine::Image> large(engine::Image::createWithRGBA(4, 4, nullptr, true));
  cache().addImage(*small, "shot");
  // Adding under a key already in use replaces the entry; the width of 4 below shows that the
  // larger image won.
  Texture* second = cache().addImage(*large, "shot");
  EXPECT_EQ(cache().textureForKey("shot"), second);
  EXPECT_EQ(second->getPixelsWide(), 4);
  cache().removeTextureForKey("shot");
  EXPECT_EQ(cache().textureForKey("shot"), nullptr);
  Texture* picture = cache().addImage(PICTURE);
  // Removes by texture rather than by key, and the key must stop resolving as well.
  cache().removeTexture(picture);
  EXPECT_EQ(cache().textureForKey(PICTURE), nullptr);
}

// Runs on a fixed frame time must not depend on how fast the worker is: the
// poll right after the request delivers it, without any wait of the caller's.
TEST_F(TextureCacheTest, WaitingDeliveryHandsOverEveryPictureAskedForBeforeThePoll) {
  RefPtr<Receiver> receiver(Receiver::make());
  receiver->release();
  // With this on, processAsyncResults itself waits for the worker, so the test calls no
  // waitForDecodes.
  cache().setDeliveryWaitsForDecodes(true);
  cache().addImageAsync(PICTURE, TextureCache::Callback(receiver.get(), &Receiver::onTexture));
  cache().processAsyncResults();
  // The cache is shared, so the setting is switched back for later tests.
  cache().setDeliveryWaitsForDecodes(false);
  ASSERT_EQ(receiver->calls, 1);
  EXPECT_EQ(receiver->received, cache().textureForKey(PICTURE));
}

TEST_F(TextureCacheTest, AsyncLoadDeliversOnTheEngineThreadAfterAPoll) {
  RefPtr<Receiver> receiver(Receiver::make());
  receiver->release();  // RefPtr holds the only reference
  cache().addImageAsync(PICTURE, TextureCache::Callback(receiver.get(), &Receiver::onTexture));
  cache().waitForDecodes();
  EXPECT_EQ(receiver->calls, 0);  // nothing until the engine thread polls
  // The decode is finished, but the texture enters the cache only in the poll.
  EXPECT_EQ(cache().textureForKey(PICTURE), nullptr);
  cache().processAsyncResults();
  ASSERT_EQ(receiver->calls, 1);
  ASSERT_NE(receiver->received, nullptr);
  EXPECT_EQ(receiver->received, cache().textureForKey(PICTURE));
  // The test thread made the poll, so the call-back must have run on it and not on the worker.
  EXPECT_EQ(receiver->thread, std::this_thread::get_id());
  EXPECT_EQ(receiver->received->getPixelsWide(), 3);
  // Already cached: the call-back runs at once.
  cache().addImageAsync(PICTURE, TextureCache::Callback(receiver.get(), &Receiver::onTexture));
  EXPECT_EQ(receiver->calls, 2);
}

TEST_F(TextureCacheTest, OneDecodeServesEveryWaitingReceiver) {
  RefPtr<Receiver> a(Receiver::make()), b(Receiver::make());
  a->release();
  b->release();
  cache().addImageAsync(PICTURE, TextureCache::Callback(a.get(), &Receiver::onTexture));
  cache().addImageAsync(PICTURE, TextureCache::Callback(b.get(), &Receiver::onTexture));
  // Both requests name the same path, so they share one pending load.
  EXPECT_EQ(cache().pendingAsyncCount(), 1u);
  finishAsync();
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(b->calls, 1);
  // Both receivers get the same texture, not one copy each.
  EXPECT_EQ(a->received, b->received);
}

TEST_F(TextureCacheTest, GoneOrCancelledReceiversAreNeverCalled) {
  int goneCalls = 0;
  {
    // Held by a plain pointer, so the release below is the last one and destroys it while the load
    // is still pending.
    Receiver* gone = Receiver::make();
    cache().addImageAsync(PICTURE, TextureCache::Callback(gone, &Receiver::onTexture));
    // The count is copied now because the object cannot be read after its release.
    goneCalls = gone->calls;
    gone->release();  // destroyed before the texture arrives
  }
  RefPtr<Receiver> cancelled(Receiver::make());
  cancelled->release();
  cache().addImageAsync(PICTURE, TextureCache::Callback(cancelled.get(), &Receiver::onTexture));
  // Cancelling drops the receiver but not the load, which still finishes and fills the cache.
  cache().cancelAsync(cancelled.get());
  finishAsync();
  EXPECT_EQ(goneCalls, 0);
  EXPECT_EQ(cancelled->calls, 0);
  // The texture itself still arrived in the cache.
  EXPECT_NE(cache().textureForKey(PICTURE), nullptr);
}

TEST_F(TextureCacheTest, SynchronousLoadDuringAnAsyncOneKeepsOneTexture) {
  RefPtr<Receiver> receiver(Receiver::make());
  receiver->release();
  cache().addImageAsync(PICTURE, TextureCache::Callback(receiver.get(), &Receiver::onTexture));
  // Loads the picture at once while the same path is still pending. The later delivery must hand
  // over this texture instead of putting a second one in its place.
  Texture* now = cache().addImage(PICTURE);
  finishAsync();
  EXPECT_EQ(receiver->received, now);
  EXPECT_EQ(cache().textureForKey(PICTURE), now);
  EXPECT_EQ(cache().getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, TheFrameLoopDeliversFinishedLoadsExceptWhilePaused) {
  engine::Director& director = engine::Director::shared();
  RefPtr<Receiver> receiver(Receiver::make());
  receiver->release();
  cache().addImageAsync(PICTURE, TextureCache::Callback(receiver.get(), &Receiver::onTexture));
  // The decode is complete before the pause, so the pause is the only thing that can hold the
  // delivery back.
  cache().waitForDecodes();
  director.pause();
  director.mainLoop(engine::Director::DEFAULT_FRAME_INTERVAL);
  EXPECT_EQ(receiver->calls, 0);
  director.resume();
  // The result was kept during the pause, so the first frame after resuming delivers it.
  director.mainLoop(engine::Director::DEFAULT_FRAME_INTERVAL);
  EXPECT_EQ(receiver->calls, 1);
  EXPECT_EQ(receiver->received, cache().textureForKey(PICTURE));
  director.purge();
}

TEST_F(TextureCacheTest, FailedAsyncLoadCallsBackWithNull) {
  RefPtr<Receiver> receiver(Receiver::make());
  receiver->release();
  cache().addImageAsync(CORRUPT, TextureCache::Callback(receiver.get(), &Receiver::onTexture));
  finishAsync();
  // The count matters here: received starts as null, so only a recorded call shows that the
  // failure was reported.
  EXPECT_EQ(receiver->calls, 1);
  EXPECT_EQ(receiver->received, nullptr);
  EXPECT_EQ(cache().getTextureCount(), 0u);
}

}  // namespace
