/*
 * Exercises the preloader that finds the textures and skeletons a layout needs, loads them across
 * several frames and then calls back. Two tests call the parsing steps directly on a request they
 * build; most others queue requests and run frames until a result arrives. Parsing happens on a
 * worker and textures decode asynchronously, so the waits are polls with a time limit. The
 * preloader is one shared instance, and the fixture lets it become idle before the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/scene/Director.h"
#include "engine/texture/TextureCache.h"
#include "toolkit/layout/KQLayerJsonPreload.h"
#include "toolkit/layout/LayoutTestSupport.h"
#include "toolkit/skeleton/KQSkeletonPageTextures.h"

namespace {

// Records call-backs in order; a Ref so it can be the weak target of one.
class Requester : public engine::Ref {
 public:
  bool init() { return true; }
  // The suffix shows that the data pointer came through unchanged, so one string comparison covers
  // both arguments.
  void onDone(const std::string& file, void* data) { done.push_back(file + (data == this ? "+me" : "")); }
  std::vector<std::string> done;
};

class KQLayerJsonPreloadTest : public LayoutTest {
 protected:
  KQLayerJsonPreload& preload() { return *KQLayerJsonPreload::getInstance(); }
  PreloadCallback recordTo(std::vector<std::string>& out) {
    return [&out](const std::string& file, void*) { out.push_back(file); };
  }
  // With false, pictures arrive when the frame loop itself delivers them, which lets a test watch
  // a batch that is still decoding.
  void frame(bool deliverTextures = true) {
    nextFrame();
    if (deliverTextures) finishAsyncLoads();
  }
  // Runs frames until `done` holds; bounded so a hang fails instead of blocking.
  template <class Pred>
  bool runUntil(Pred done, bool deliverTextures = true) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      frame(deliverTextures);
      std::this_thread::yield();
    }
    return true;
  }
  bool waitForWorker(size_t results) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Runs no frames while it polls: results pile up undelivered, so a test knows that its next
    // frame is the first to handle them.
    while (preload().getResultCount() < results) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
    return true;
  }
  // EXPECT rather than ASSERT for the wait, so the base class still tears down after a timeout.
  void TearDown() override {
    // Leave the shared preloader idle for the next test.
    EXPECT_TRUE(runUntil([this] { return preload().getPendingCount() == 0 && !preload().isBusy(); }));
    frame();
    LayoutTest::TearDown();
  }
  // The parsing functions take the file names from the request and add what they find to the same
  // struct, so no queue is involved.
  static PreloadJsonResourceInfo request(const std::string& file, const std::string& atlas = "") {
    PreloadJsonResourceInfo resources;
    resources.request = std::make_unique<PreloadInfo>();
    resources.request->file = file;
    resources.request->atlasFile = atlas;
    return resources;
  }
};

TEST_F(KQLayerJsonPreloadTest, CollectsRelativePicturesAndSkeletonsOfALayout) {
  PreloadJsonResourceInfo resources = request("preload.json");
  // The skeleton contributes through its atlas: doll.png is the page named there. Sets drop
  // repeated names and make the order in the layout irrelevant.
  preload().parseJson(resources);
  EXPECT_EQ(resources.textures,
            (std::set<std::string>{"fonts/digits.png", "pic/green.png", "pic/red.png", "skeleton/doll.png"}));
  EXPECT_EQ(resources.skeletons, (std::map<std::string, std::string>{{"skeleton/doll.json", "skeleton/doll.atlas"}}));

  PreloadJsonResourceInfo atlas = request("atlas/atlas.json");
  preload().parseJson(atlas);
  EXPECT_EQ(atlas.textures, (std::set<std::string>{"atlas/sheet.png"}));
  // Lists of different lengths: not atlas-based, the pictures count.
  PreloadJsonResourceInfo mismatch = request("atlas/mismatch.json");
  preload().parseJson(mismatch);
  EXPECT_EQ(mismatch.textures, (std::set<std::string>{"pic/red.png"}));
  PreloadJsonResourceInfo missing = request("missing.json");
  preload().parseJson(missing);
  EXPECT_TRUE(missing.textures.empty());
}

TEST_F(KQLayerJsonPreloadTest, AtlasPagesFollowAnEmptyLine) {
  // A page counts when an empty line precedes its name and a line break ends it. first.png lacks
  // the first, last.png the second; second.png and third.png pass, after CRLF and LF line ends
  // alike.
  std::ofstream(folder_ / "pages.atlas") << "first.png\r\nsize: 1, 1\r\n\r\nsecond.png\r\nformat: RGBA8888\n\nthird.png\n\nlast.png";
  std::filesystem::create_directories(folder_ / "sub");
  std::ofstream(folder_ / "sub/pages.atlas") << "\npage.png\n";
  PreloadJsonResourceInfo resources = request("x.json", "pages.atlas");
  preload().parseSkeletonJson(resources);
  EXPECT_EQ(resources.textures, (std::set<std::string>{"second.png", "third.png"}));
  EXPECT_EQ(resources.skeletons, (std::map<std::string, std::string>{{"x.json", "pages.atlas"}}));
  PreloadJsonResourceInfo nested = request("y.json", "sub/pages.atlas");
  // Page names are relative to the atlas, so its folder is put in front. An atlas that cannot be
  // read adds nothing.
  preload().parseAtlasFile("sub/pages.atlas", nested);
  preload().parseAtlasFile("nothing.atlas", nested);
  EXPECT_EQ(nested.textures, (std::set<std::string>{"sub/page.png"}));
}

TEST_F(KQLayerJsonPreloadTest, ALayoutPreloadLoadsTexturesAndSkeletonsThenCallsBack) {
  engine::RefPtr<Requester> requester = engine::createDefault<Requester>();
  preload().asyncPreload("preload.json", requester.get(),
                         engine::Handler<void(const std::string&, void*)>(requester.get(), &Requester::onDone));
  ASSERT_TRUE(runUntil([&] { return !requester->done.empty(); }));
  EXPECT_EQ(requester->done, (std::vector<std::string>{"preload.json+me"}));
  engine::TextureCache& textures = engine::TextureCache::shared();
  EXPECT_NE(textures.textureForKey("pic/red.png"), nullptr);
  EXPECT_NE(textures.textureForKey("pic/green.png"), nullptr);
  KQSkeletonData* doll = KQSkeletonDataCache::getInstance()->getSkeletonData("skeleton/doll.json");
  ASSERT_NE(doll, nullptr);
  // Compares pointers: the skeleton must use the cached texture itself, not a second copy.
  EXPECT_EQ(doll->getAtlas()->pages()[0]->texture.get(), textures.textureForKey("skeleton/doll.png"));
}

TEST_F(KQLayerJsonPreloadTest, NothingToLoadCallsBackWithinTwoFrames) {
  std::vector<std::string> done;
  preload().asyncPreload("empty.json", nullptr, recordTo(done));
  // Waiting without frames fixes the start of the count: the result is ready, and two frames must
  // be enough.
  ASSERT_TRUE(waitForWorker(1));
  frame();
  frame();
  EXPECT_EQ(done, (std::vector<std::string>{"empty.json"}));
}

TEST_F(KQLayerJsonPreloadTest, RequestsFinishInArrivalOrderOneBatchAtATime) {
  std::vector<std::string> done;
  preload().asyncPreload("atlas/mismatch.json", nullptr, recordTo(done));
  preload().asyncPreload("empty.json", nullptr, recordTo(done));
  // Both results are ready before the first frame, so the order seen is not an effect of parse
  // times.
  ASSERT_TRUE(waitForWorker(2));
  // The second request (nothing to load) waits while the first batch's
  // picture decodes: at no frame has it finished before the first. (The frame
  // loop delivers the picture whenever its decode ends, so how many frames
  // the first batch takes is the worker's.)
  const std::vector<std::string> order{"atlas/mismatch.json", "empty.json"};
  ASSERT_TRUE(runUntil([&] {
    // Compares a prefix: an empty list passes, a list starting with empty.json fails.
    EXPECT_TRUE(std::equal(done.begin(), done.end(), order.begin())) << done.size();
    return done.size() == 2;
  }, false));
  EXPECT_EQ(done, order);
}

TEST_F(KQLayerJsonPreloadTest, AScenesRequestThatRacesItsSceneChange) {
  std::vector<std::string> done;
  {
    // The requesting scene is replaced and gone before the preload ends.
    engine::RefPtr<Requester> requester = engine::createDefault<Requester>();
    // The handler holds its target weakly and does not keep the requester alive, so the request
    // outlives the object that made it.
    preload().asyncPreload("preload.json", requester.get(),
                           engine::Handler<void(const std::string&, void*)>(requester.get(), &Requester::onDone));
    engine::Director::shared().replaceScene(engine::Scene::create(), 0);
  }
  engine::AutoreleasePool::shared().drain();
  // Since requests finish in order, the call-back of this one tells that the abandoned one is
  // through as well.
  preload().asyncPreload("empty.json", nullptr, recordTo(done));
  // The scene change drops unused textures while the batch is in flight.
  ASSERT_TRUE(runUntil([&] {
    // Dropping unused textures on each turn means the batch must hold its own textures until the
    // skeleton has them.
    engine::TextureCache::shared().removeUnusedTextures();
    return !done.empty() && preload().getPendingCount() == 0 && !preload().isBusy();
  }));
  EXPECT_EQ(done, (std::vector<std::string>{"empty.json"}));
  KQSkeletonData* doll = KQSkeletonDataCache::getInstance()->getSkeletonData("skeleton/doll.json");
  ASSERT_NE(doll, nullptr);
  EXPECT_NE(doll->getAtlas()->pages()[0]->texture.get(), nullptr);
}

TEST_F(KQLayerJsonPreloadTest, SkeletonFrontEndOfTheCache) {
  std::vector<std::string> done;
  int marker = 0;
  KQSkeletonDataCache::getInstance()->addSkeletonDataAsync(
      "skeleton/doll.json", "skeleton/doll.atlas", &marker,
      [&done, &marker](const std::string& skeleton, const std::string& atlas, void* data) {
        done.push_back(skeleton + "|" + atlas + (data == &marker ? "|marker" : ""));
      });
  // The same files are asked for again with no call-back: the request must run through without
  // adding to done.
  KQSkeletonDataCache::getInstance()->addSkeletonDataAsync("skeleton/doll.json", "skeleton/doll.atlas", nullptr, {});
  ASSERT_TRUE(runUntil([&] { return preload().getPendingCount() == 0 && !preload().isBusy() && !done.empty(); }));
  EXPECT_EQ(done, (std::vector<std::string>{"skeleton/doll.json|skeleton/doll.atlas|marker"}));
  EXPECT_NE(KQSkeletonDataCache::getInstance()->getSkeletonData("skeleton/doll.json"), nullptr);
}

TEST_F(KQLayerJsonPreloadTest, PagesWithoutATextureAreCompletedOnTheEngineThread) {
  std::unique_ptr<engine::skeleton::Atlas> atlas;
  {
    KQSkeletonPageTextures::install();
    // While this guard lives, pages take textures already in the cache and load none. The atlas is
    // declared outside the block so that it outlives the guard.
    KQSkeletonPageTextures::LookupOnly lookupOnly;
    atlas = engine::skeleton::Atlas::createFromText(
        engine::FileUtils::shared().getStringFromFile("skeleton/doll.atlas"), "skeleton");
  }
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->pages()[0]->texture.get(), nullptr);  // nothing loaded yet: looked up only
  // Supplies the missing texture after the fact; the page then shares the cached one.
  KQSkeletonPageTextures::completePages(*atlas, "skeleton/doll.atlas");
  EXPECT_EQ(atlas->pages()[0]->texture.get(), engine::TextureCache::shared().textureForKey("skeleton/doll.png"));
  EXPECT_EQ(atlas->pages()[0]->width, 64);
}

}  // namespace
