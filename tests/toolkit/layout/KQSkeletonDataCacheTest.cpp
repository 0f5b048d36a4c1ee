/*
 * Checks a shared cache that maps a name to parsed skeleton data, driven through its singleton.
 * Data gets in by file names, which the cache parses itself, or ready made, handed over by
 * reference. Reference counts, a parse counter and pointer comparisons show who owns an entry and
 * that a second request does not parse again. The sweep for unused data spares an entry while an
 * animation still holds a reference.
 */
#include "toolkit/layout/KQSkeletonDataCache.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/skeleton/SkeletonJson.h"
#include "engine/texture/TextureCache.h"
#include "toolkit/skeleton/KQSkeletonAnimation.h"
#include "toolkit/skeleton/KQSkeletonPageTextures.h"
#include "toolkit/skeleton/SkeletonTestSupport.h"

namespace {

using KQSkeletonDataCacheTest = SkeletonFixtureTest;

TEST_F(KQSkeletonDataCacheTest, CacheSharesOneParseAndCountsItsUsers) {
  KQSkeletonDataCache* cache = KQSkeletonDataCache::getInstance();
  // The counter is static, so it is compared with this starting value. Exactly one more parse also
  // needs DOLL_JSON to be absent from the cache here.
  const long parses = KQSkeletonData::getParseCount();
  KQSkeletonData* data = cache->addSkeletonData(DOLL_JSON, DOLL_ATLAS);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(cache->addSkeletonData(DOLL_JSON, "another.atlas"), data);  // the key is the JSON name alone
  EXPECT_EQ(cache->getSkeletonData(DOLL_JSON), data);
  EXPECT_EQ(KQSkeletonData::getParseCount(), parses + 1);

  engine::RefPtr<KQSkeletonAnimation> a = KQSkeletonAnimation::createWithData(data);
  engine::RefPtr<KQSkeletonAnimation> b = KQSkeletonAnimation::createWithData(data);
  // One reference from the cache and one from each animation.
  EXPECT_EQ(data->referenceCount(), 3);
  EXPECT_EQ(a->getRuntimeData(), b->getRuntimeData());

  cache->removeUnusedSkeletonData();
  EXPECT_EQ(cache->getSkeletonData(DOLL_JSON), data);  // still used
  a = nullptr;
  b = nullptr;
  // Clearing the RefPtrs is not enough while the autorelease pool still holds the animations.
  // Draining it lets the count fall back to the cache's own reference, and after the sweep that
  // follows data must not be dereferenced.
  engine::AutoreleasePool::shared().drain();
  cache->removeUnusedSkeletonData();
  EXPECT_EQ(cache->getSkeletonData(DOLL_JSON), nullptr);

  EXPECT_EQ(cache->addSkeletonData("skeleton/missing.json", DOLL_ATLAS), nullptr);
  EXPECT_EQ(cache->getSkeletonData("skeleton/missing.json"), nullptr);
}

TEST_F(KQSkeletonDataCacheTest, TwoThreadsAddingOneFileStoreOneEntry) {
  engine::TextureCache::shared().addImage("skeleton/doll.png");  // pages only look textures up off the engine thread
  KQSkeletonData* results[2] = {};
  // Each thread writes its own slot and the joins come before the reads, so results needs no lock.
  auto add = [&results](int i) {
    KQSkeletonPageTextures::LookupOnly lookupOnly;
    results[i] = KQSkeletonDataCache::getInstance()->addSkeletonData(DOLL_JSON, DOLL_ATLAS);
  };
  std::thread first(add, 0), second(add, 1);
  first.join();
  second.join();
  ASSERT_NE(results[0], nullptr);
  EXPECT_EQ(results[0], results[1]);
  EXPECT_EQ(KQSkeletonDataCache::getInstance()->getSkeletonData(DOLL_JSON), results[0]);
  EXPECT_EQ(results[0]->referenceCount(), 1);  // the cache's own reference only
  EXPECT_NE(results[0]->getAtlas()->pages()[0]->texture.get(), nullptr);
}

TEST_F(KQSkeletonDataCacheTest, CacheRefusesATakenNameAndLeavesTheDataWithTheCaller) {
  KQSkeletonDataCache* cache = KQSkeletonDataCache::getInstance();
  auto load = [] {
    auto atlas = engine::skeleton::Atlas::createFromText(
        engine::FileUtils::shared().getStringFromFile("skeleton/doll.atlas"), "skeleton");
    auto data = engine::skeleton::SkeletonJson(*atlas, 1).readText(
        engine::FileUtils::shared().getStringFromFile("skeleton/doll.json"));
    return std::make_pair(std::move(data), std::move(atlas));
  };
  auto [data, atlas] = load();
  ASSERT_TRUE(data && atlas);
  // Taken before the handover, because a successful add leaves data null.
  const engine::skeleton::SkeletonData* raw = data.get();
  EXPECT_TRUE(cache->addSkeletonData("doll", data, atlas));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(cache->getSkeletonData("doll")->getSkeletonData(), raw);
  auto [second, secondAtlas] = load();
  EXPECT_FALSE(cache->addSkeletonData("doll", second, secondAtlas));
  EXPECT_NE(second, nullptr);
  EXPECT_NE(secondAtlas, nullptr);
}

}  // namespace
