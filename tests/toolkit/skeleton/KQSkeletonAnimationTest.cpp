/*
 * Drives a small "doll" skeleton through KQSkeletonAnimation and checks loading, cloning, track
 * queries, callbacks, slot pictures, geometry, touch and drawing. Nodes built from files own their
 * skeleton data, while nodes built from existing data share it, and much of the cloning behaviour
 * follows from that. Time moves only when a test calls update, step or runFor, and world positions
 * are read after an update. Replaced slot pictures pass through a global registry of textures by
 * key, which has tests of its own. The touch fixture adds a running scene and a listener, so taps
 * travel through the dispatcher and fades through the action system.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <cmath>

#include "engine/skeleton/Attachment.h"
#include "engine/texture/TextureCache.h"
#include "toolkit/skeleton/KQSkeletonAnimation.h"
#include "toolkit/skeleton/KQSkeletonPageTextures.h"
#include "toolkit/skeleton/SkeletonTestSupport.h"
#include "toolkit/touch/TouchTestSupport.h"

namespace {

// Records what the callbacks deliver so that tests can compare it afterwards. The signatures must
// match what the node's setters take, since the methods are passed as member pointers.
class Listener : public engine::Ref {
 public:
  bool init() { return true; }
  void onCompleted(KQSkeletonAnimation* node, int track) {
    completions.push_back(track);
    lastNode = node;
  }
  // Joins all the values into one string, so a single comparison covers them. std::to_string
  // prints a float with six decimals, so 1.5 reads "1.500000".
  void onEvent(KQSkeletonAnimation*, const std::string& name, float f, int i, const std::string& s, int track) {
    events.push_back(name + "/" + std::to_string(f) + "/" + std::to_string(i) + "/" + s + "/" + std::to_string(track));
  }
  void onClick(engine::Node*, const engine::Touch&) { ++clicks; }
  std::vector<int> completions;
  std::vector<std::string> events;
  KQSkeletonAnimation* lastNode = nullptr;
  int clicks = 0;
};

class KQSkeletonAnimationTest : public SkeletonFixtureTest {
 protected:
  // A non-fatal check, because gtest's ASSERT macros can only be used in functions returning void.
  KQSkeletonAnimation* doll() {
    KQSkeletonAnimation* node = KQSkeletonAnimation::createWithFile(DOLL_JSON, DOLL_ATLAS, 1.0f);
    EXPECT_NE(node, nullptr);
    return node;
  }
  engine::skeleton::Slot* slot(KQSkeletonAnimation* node, const char* name) {
    return node->getSkeleton()->findSlot(name);
  }
  // Moves time in ticks of 0.05 s, as frames would. The small margin keeps rounding in the running
  // sum from adding a tick: 0.5 s is 10 updates. A time that is no multiple of 0.05 is rounded up
  // to the next tick.
  void step(KQSkeletonAnimation* node, float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) node->update(0.05f);
  }
};

TEST_F(KQSkeletonAnimationTest, FactoriesKeepFileNamesAndOwnership) {
  KQSkeletonAnimation* fromFiles = doll();
  ASSERT_NE(fromFiles, nullptr);
  EXPECT_EQ(fromFiles->getSkeletonDataFile(), DOLL_JSON);
  EXPECT_EQ(fromFiles->getAtlasFile(), DOLL_ATLAS);
  EXPECT_TRUE(fromFiles->isOwnsSkeletonData());
  EXPECT_EQ(fromFiles->getUserTag(), -1);
  EXPECT_EQ(fromFiles->getKQInstanceType(), 3);

  // Shared data comes without file names, so the name is empty, and the first node goes on owning
  // the data.
  KQSkeletonAnimation* fromData = KQSkeletonAnimation::createWithData(fromFiles->getRuntimeData());
  ASSERT_NE(fromData, nullptr);
  EXPECT_FALSE(fromData->isOwnsSkeletonData());
  EXPECT_EQ(fromData->getSkeletonDataFile(), "");

  // The caller owns this atlas. The node still owns the skeleton data it reads with its help, but
  // has no atlas file name to report.
  std::unique_ptr<engine::skeleton::Atlas> atlas =
      engine::skeleton::Atlas::createFromText(engine::FileUtils::shared().getStringFromFile(DOLL_ATLAS), "skeleton");
  ASSERT_NE(atlas, nullptr);
  KQSkeletonAnimation* overAtlas = KQSkeletonAnimation::createWithFile(DOLL_JSON, atlas.get(), 2.0f);
  ASSERT_NE(overAtlas, nullptr);
  EXPECT_TRUE(overAtlas->isOwnsSkeletonData());
  EXPECT_EQ(overAtlas->getAtlasFile(), "");
  // The body bone sits at x 10 in the file, and the scale of 2 is applied while loading, so the
  // data itself holds 20.
  EXPECT_FLOAT_EQ(overAtlas->getRuntimeData()->findBone("body")->x, 20);

  // A missing skeleton file, a missing atlas and null data each give null instead of a half-built
  // node.
  EXPECT_EQ(KQSkeletonAnimation::createWithFile("skeleton/missing.json", DOLL_ATLAS, 1.0f), nullptr);
  EXPECT_EQ(KQSkeletonAnimation::createWithFile(DOLL_JSON, "skeleton/missing.atlas", 1.0f), nullptr);
  // The cast picks the overload; a bare nullptr would fit both pointer versions.
  EXPECT_EQ(KQSkeletonAnimation::createWithData(static_cast<KQSkeletonData*>(nullptr)), nullptr);
}

// A copy that shares the runtime data reports that it does not own it, yet the data must stay
// alive for as long as the copy needs it. The copy takes over the file names, the second colour
// and the opacity as well.
TEST_F(KQSkeletonAnimationTest, CopiesOutliveTheNodeThatLoadedTheData) {
  engine::RefPtr<KQSkeletonAnimation> original = doll();
  original->setColor2({10, 20, 30});
  original->setOpacity(100);
  engine::RefPtr<KQSkeletonAnimation> copy = original->cloneWithSkeletonData(true, true);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->isOwnsSkeletonData());
  EXPECT_EQ(copy->getSkeletonDataFile(), DOLL_JSON);
  EXPECT_EQ(copy->getRuntimeData(), original->getRuntimeData());
  EXPECT_EQ(copy->getColor2().g, 20);
  EXPECT_EQ(copy->getOpacity(), 100);

  original = nullptr;
  // Clearing the RefPtr is not enough while the autorelease pool may still hold a reference.
  // Draining it lets the original go before the copy is used.
  engine::AutoreleasePool::shared().drain();
  copy->playAnimation("wave", true, 0);
  // Updating and then drawing reads animations, slots and attachments from the shared data, so
  // data freed along with the original would show up here.
  copy->update(0.5f);
  EXPECT_EQ(copy->getSkeleton()->findSlot("headSlot")->attachment()->name(), "head");
  renderer->beginFrame(testsupport::pixelView(64, 64));
  copy->visit(*renderer, engine::AffineTransform::identity());
  renderer->endFrame();
}

// A clone tries the ways to get its data in turn. A node with file names loads its own second set,
// a node over a cached holder shares that holder, and a node with neither shares the raw data
// pointer.
TEST_F(KQSkeletonAnimationTest, CloneLoadsFromFilesOrSharesWhatItCannotLoad) {
  KQSkeletonAnimation* original = doll();
  auto* copy = dynamic_cast<KQSkeletonAnimation*>(original->clone(true, false));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isOwnsSkeletonData());
  EXPECT_NE(copy->getRuntimeData(), original->getRuntimeData());

  KQSkeletonData* cached = KQSkeletonDataCache::getInstance()->addSkeletonData(DOLL_JSON, DOLL_ATLAS);
  KQSkeletonAnimation* shared = KQSkeletonAnimation::createWithData(cached);
  auto* sharedCopy = dynamic_cast<KQSkeletonAnimation*>(shared->clone(false, false));
  ASSERT_NE(sharedCopy, nullptr);
  EXPECT_EQ(sharedCopy->getRuntimeData(), cached->getSkeletonData());
  // The clone took a reference of its own on the cached holder, beside that of the node it was
  // made from.
  EXPECT_EQ(cached->referenceCount(), 3);

  // No files and no holder: the copy shares the runtime data instead of failing.
  KQSkeletonAnimation* bare = KQSkeletonAnimation::createWithData(original->getRuntimeData());
  auto* bareCopy = dynamic_cast<KQSkeletonAnimation*>(bare->clone(true, false));
  ASSERT_NE(bareCopy, nullptr);
  EXPECT_EQ(bareCopy->getRuntimeData(), original->getRuntimeData());
}

TEST_F(KQSkeletonAnimationTest, TrackQueriesFollowTheRules) {
  KQSkeletonAnimation* node = doll();
  // A track where nothing plays counts as completed, so waiting for completion cannot hang on an
  // idle track. Negative track numbers get the same answers as empty tracks.
  EXPECT_TRUE(node->isSkeletonAniCompleted(0));
  EXPECT_FALSE(node->isAnimationLoop(0));
  EXPECT_EQ(node->getPlayingAnimationName(0), "");
  EXPECT_EQ(node->getAnimationName(0), "");
  EXPECT_TRUE(node->isSkeletonAniCompleted(-1));
  EXPECT_FALSE(node->isAnimationLoop(-1));
  EXPECT_EQ(node->getPlayingAnimationName(-1), "");

  node->playAnimation("wave", true, 0);
  EXPECT_EQ(node->getAnimationName(0), "wave");  // start is recorded at once
  EXPECT_TRUE(node->isAnimationLoop(0));
  EXPECT_FALSE(node->isAnimationLoop(1));
  // One cycle of "wave" ends between 0.5 and 1.1 s, so the first step stays inside it and the
  // second goes past its end.
  step(node, 0.5f);
  EXPECT_FALSE(node->isSkeletonAniCompleted(0));
  step(node, 0.6f);
  // A loop stays "completed" after its first cycle and still reports its name.
  EXPECT_TRUE(node->isSkeletonAniCompleted(0));
  EXPECT_EQ(node->getPlayingAnimationName(0), "wave");

  // Unlike the loop, a single run gives up its track when it ends: the playing name is there after
  // 0.2 s and empty after 0.7 s.
  node->playAnimation("jump", false, 1);
  step(node, 0.2f);
  EXPECT_EQ(node->getPlayingAnimationName(1), "jump");
  step(node, 0.5f);
  EXPECT_EQ(node->getPlayingAnimationName(1), "");

  // Stopping empties the track, but getAnimationName still answers with the last animation started
  // there. Use getPlayingAnimationName to learn what is running now.
  node->stopAnimation(0);
  EXPECT_TRUE(node->isSkeletonAniCompleted(0));
  EXPECT_EQ(node->getAnimationName(0), "wave");
  // Queued on an empty track the animation starts at once, so the recorded name changes without an
  // update.
  node->addAnimation("idle", false, 0, 0);
  EXPECT_EQ(node->getAnimationName(0), "idle");
  node->clearAllAnimation();
  EXPECT_EQ(node->getPlayingAnimationName(0), "");
  // Looking up an animation asks the skeleton data and not the tracks, so it works after
  // everything has been cleared.
  EXPECT_NE(node->getAnimation("idle"), nullptr);
  EXPECT_EQ(node->getAnimation("nope"), nullptr);
}

// Three names give 3 x 2 = 6 ordered pairs. The loops look at all nine combinations, so a mix set
// from a name to itself would raise the count to 9.
TEST_F(KQSkeletonAnimationTest, MixesEveryOrderedPairOfDistinctNames) {
  KQSkeletonAnimation* node = doll();
  const std::string names[] = {"wave", "jump", "idle"};
  node->setAnimationMix(names, 3, 0.25f, 0);
  const engine::skeleton::SkeletonData& data = *node->getRuntimeData();
  int mixed = 0;
  for (const std::string& from : names) {
    for (const std::string& to : names) {
      // The comparison adds 1 for a match and 0 otherwise.
      mixed += node->getStateData()->getMix(data.findAnimation(from), data.findAnimation(to)) == 0.25f;
    }
  }
  EXPECT_EQ(mixed, 6);

  KQSkeletonAnimation* single = doll();
  single->setAnimationMix(names, 1, 0.25f, 0);
  single->setAnimationMix(names, 0, 0.25f, 0);
  EXPECT_EQ(single->getStateData()->getMix(data.findAnimation("wave"), data.findAnimation("wave")), 0);
  // The overload with two names sets the mix for a single pair, from the first name to the second.
  single->setAnimationMix("wave", "idle", 0.5f, 0);
  EXPECT_EQ(single->getStateData()->getMix(single->getAnimation("wave"), single->getAnimation("idle")), 0.5f);
}

TEST_F(KQSkeletonAnimationTest, ListenersHearCompletionsAndKeyedEvents) {
  // Held by a RefPtr for the whole test, because the node calls into it during the updates.
  engine::RefPtr<Listener> listener = engine::createDefault<Listener>();
  KQSkeletonAnimation* node = doll();
  node->setOnSkeletonCompleted(listener.get(), &Listener::onCompleted);
  node->setOnSkeletonEventsTrigger(listener.get(), &Listener::onEvent);
  // Track 2 is used so that the number reported by the callbacks cannot be mistaken for a default
  // of 0.
  node->playAnimation("wave", true, 2);
  // 41 ticks of 0.05 s, just past the end of the second cycle: the looping track reports
  // completion once per cycle, so twice.
  step(node, 2.05f);
  EXPECT_EQ(listener->completions, (std::vector<int>{2, 2}));
  EXPECT_EQ(listener->lastNode, node);
  // Guards the two index reads below. Later cycles fire the same events again, so the exact number
  // is left open.
  ASSERT_GE(listener->events.size(), 2u);
  EXPECT_EQ(listener->events[0], "step/1.500000/3/left/2");
  // An event without values arrives as 0, 0 and an empty text, which leaves two slashes side by
  // side.
  EXPECT_EQ(listener->events[1], "bare/0.000000/0//2");
}

// Each replaced slot has one counted pair, and a later replacement in the same slot takes the
// place of the earlier one. Without that the count, and the objects behind it, would grow with
// every change of clothes.
TEST_F(KQSkeletonAnimationTest, SlotTextureReplacementKeepsOnePairPerSlot) {
  picture("shirt.png", 8, 4, {0, 0, 255, 255});
  KQSkeletonAnimation* node = doll();
  engine::skeleton::Slot* head = slot(node, "headSlot");
  node->setSlotTexture("headSlot", "shirt.png", "RGBA8888");
  ASSERT_EQ(node->getReplacementCount(), 1u);
  auto* replaced = dynamic_cast<engine::skeleton::RegionAttachment*>(head->attachment());
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->name(), "kqattachment");
  // Stretched over the setup picture's box.
  EXPECT_EQ(replaced->x, 4);
  EXPECT_EQ(replaced->y, 8);
  // The box keeps the 32 units of the setup picture although the new one is only 8 pixels wide.
  // The page width below is the picture's own 8, and the texture coordinates run to 1, so the
  // whole picture is stretched over the box.
  EXPECT_EQ(replaced->width, 32);
  EXPECT_EQ(replaced->page()->texture.get(), engine::TextureCache::shared().textureForKey("shirt.png"));
  EXPECT_EQ(replaced->page()->width, 8);
  EXPECT_FLOAT_EQ(replaced->uvs()[4], 1.0f);

  // The same slot again leaves the count at 1, while a second slot raises it to 2.
  node->setSlotTexture("headSlot", "shirt.png", "RGBA8888");
  EXPECT_EQ(node->getReplacementCount(), 1u);
  node->setSlotTexture("handSlot", "shirt.png", "RGBA8888");
  EXPECT_EQ(node->getReplacementCount(), 2u);

  node->clearSlotTexture("headSlot");
  EXPECT_EQ(head->attachment(), nullptr);  // not back to the setup picture
  EXPECT_EQ(node->getReplacementCount(), 1u);
  // Unknown slot names are ignored by both calls, and no pair is made for them.
  node->clearSlotTexture("noSuchSlot");
  node->setSlotTexture("noSuchSlot", "shirt.png", "RGBA8888");
  EXPECT_EQ(node->getReplacementCount(), 1u);

  // Once something else shows in the slot there is nothing to dispose.
  node->getSkeleton()->setAttachment("handSlot", "hand");
  // The slot now shows the setup "hand" and no longer the replacement, so disposing must leave
  // both the visible attachment and the count alone.
  node->disposeSlotAttachment(slot(node, "handSlot"));
  EXPECT_EQ(node->getReplacementCount(), 1u);
  EXPECT_EQ(slot(node, "handSlot")->attachment()->name(), "hand");
}

// A replacement that cannot be carried out must not take the old one away first. The new picture
// has to be known to load before the current pair is disposed.
TEST_F(KQSkeletonAnimationTest, FailedReplacementLeavesTheSlotAsItWas) {
  picture("shirt.png", 8, 4, {0, 0, 255, 255});
  KQSkeletonAnimation* node = doll();
  node->setSlotTexture("headSlot", "shirt.png", "RGBA8888");
  // Kept as a pointer, so the check below proves that it is the very same attachment and not an
  // equal new one.
  engine::skeleton::Attachment* before = slot(node, "headSlot")->attachment();
  node->setSlotTexture("headSlot", "missing.png", "RGBA8888");
  EXPECT_EQ(slot(node, "headSlot")->attachment(), before);
  EXPECT_EQ(node->getReplacementCount(), 1u);
  // A slot with no setup picture has no box to fill.
  node->setSlotTexture("emptySlot", "shirt.png", "RGBA8888");
  EXPECT_EQ(slot(node, "emptySlot")->attachment(), nullptr);
  EXPECT_EQ(node->getReplacementCount(), 1u);
  // The frame still draws.
  renderer->beginFrame(testsupport::pixelView(64, 64));
  // Drawing follows the attachment pointers of every slot, so one left behind by a failed
  // replacement would be used here.
  node->visit(*renderer, engine::AffineTransform::identity());
  renderer->endFrame();
}

// The texture is no file, so it is registered under SLOT_TEXTURE_KEY while the attachment is made
// and found again by that name. The key must be removed afterwards: the registry keeps the first
// texture of a key, and a leftover would be shown by the next replacement.
TEST_F(KQSkeletonAnimationTest, InMemoryTextureShowsThroughTheRegistryAndLeavesNoKey) {
  // 4 x 4 pixels of four bytes each, all 255: opaque white.
  std::vector<uint8_t> rgba(4 * 4 * 4, 255);
  engine::Image* image = engine::Image::createWithRGBA(4, 4, rgba.data(), false);
  engine::RefPtr<engine::Texture> texture = engine::Texture::createWithImage(*image);
  KQSkeletonAnimation* node = doll();
  node->setSlotTexture("headSlot", texture.get());
  EXPECT_EQ(_getSlotAttachmentTexture(KQSkeletonAnimation::SLOT_TEXTURE_KEY), nullptr);
  auto* replaced = dynamic_cast<engine::skeleton::RegionAttachment*>(slot(node, "headSlot")->attachment());
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->page()->texture.get(), texture.get());
  EXPECT_EQ(replaced->page()->name, KQSkeletonAnimation::SLOT_TEXTURE_KEY);
}

TEST_F(KQSkeletonAnimationTest, RegistryKeepsTheFirstTextureOfAKey) {
  engine::Texture* first = engine::TextureCache::shared().addImage("skeleton/doll.png");
  engine::Texture* second = engine::TextureCache::shared().addImage("base/none.png");
  _addSlotAttachmentTexture("k", first);
  // Ignored, because "k" is taken. To change the texture of a key it has to be removed first.
  _addSlotAttachmentTexture("k", second);
  EXPECT_EQ(_getSlotAttachmentTexture("k"), first);
  EXPECT_EQ(KQSkeletonPageTextures::find("k"), first);
  _removeSlotAttachmentTexture("k");
  EXPECT_EQ(_getSlotAttachmentTexture("k"), nullptr);
  _addSlotAttachmentTexture("a", first);
  _addSlotAttachmentTexture("b", first);
  // Empties the registry of every key, where the remove call above drops just one.
  _clearSlotAttachmentTexture();
  EXPECT_EQ(_getSlotAttachmentTexture("a"), nullptr);
  // Off the engine thread pictures are only looked up.
  KQSkeletonPageTextures::LookupOnly lookupOnly;
  // The guard object acts until the end of the test. While it lives, a name that is neither
  // registered nor cached gives null instead of starting a load, and a picture already in the
  // cache is still found.
  EXPECT_EQ(KQSkeletonPageTextures::find("shirt-not-loaded.png"), nullptr);
  EXPECT_EQ(KQSkeletonPageTextures::find("skeleton/doll.png"), first);
}

TEST_F(KQSkeletonAnimationTest, SlotAndBoneGeometry) {
  KQSkeletonAnimation* node = doll();
  node->setPosition(100, 50);
  // An update of zero seconds works out the world transforms without moving any animation on. The
  // positions below depend on it.
  node->update(0);
  // Node + root bone + the slot's bone (body at 10, 20).
  EXPECT_EQ(node->getSlotWorldPosition("headSlot"), engine::Vec2(110, 70));
  EXPECT_EQ(node->getBoneWorldPosition("body"), engine::Vec2(110, 70));
  EXPECT_EQ(node->getBoneWorldPosition("root"), engine::Vec2(100, 50));
  // An unknown bone gives (0, 0) and not the node's own position, so a caller cannot tell it from
  // a bone that really lies there.
  EXPECT_EQ(node->getBoneWorldPosition("nope"), engine::Vec2(0, 0));
  // The anchor is the bone's place inside the picture, as a fraction of its size. The head is 32
  // wide and sits 4 to the right of the bone, so x is 0.5 - 4/32 = 0.375, and y is 0.5 - 8/32 =
  // 0.25.
  const engine::Vec2 anchor = node->getSlotAnchorPoint("headSlot");
  EXPECT_FLOAT_EQ(anchor.x, -4.0f / 32 + 0.5f);
  EXPECT_FLOAT_EQ(anchor.y, -8.0f / 32 + 0.5f);
  // Hand: x 2, rotated 90: anchor x = 0.5, anchor y = 2/16 + 0.5.
  const engine::Vec2 hand = node->getSlotAnchorPoint("handSlot");
  EXPECT_NEAR(hand.x, 0.5f, 1e-5f);
  // The 90 degree turn moves the offset of 2 from the x axis to the y axis, so it is divided by
  // the height of 16: 0.125 + 0.5 = 0.625.
  EXPECT_NEAR(hand.y, 2.0f / 16 + 0.5f, 1e-5f);
  node->getSkeleton()->setAttachment("headSlot", "flat");
  EXPECT_FLOAT_EQ(node->getSlotAnchorPoint("headSlot").x, 0.5f);

  engine::Vec2 a, p;
  engine::Size size;
  float rotation = 0;
  // Fills its last four arguments by reference: anchor, world position, size and rotation.
  node->getSlotInfo("handSlot", a, p, size, rotation);
  EXPECT_EQ(size, engine::Size(16, 16));
  // The rotation is 30, not the 90 degrees that the picture is turned by inside its slot.
  EXPECT_FLOAT_EQ(rotation, 30);
  EXPECT_EQ(p, node->getSlotWorldPosition("handSlot"));
}

class KQSkeletonTouchTest : public KQSkeletonAnimationTest {
 protected:
  void SetUp() override {
    KQSkeletonAnimationTest::SetUp();
    scene = engine::Director::shared().getRunningScene();
    listener = engine::createDefault<Listener>();
  }
  // A press and release at the same point with the same touch id, which the node takes as a click.
  // Points are in scene coordinates, since the dispatcher knows nothing of the node.
  void tap(engine::Vec2 at) {
    engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
    touches.handleTouchBegan(1, at);
    touches.handleTouchEnded(1, at);
  }
  engine::Scene* scene = nullptr;
  engine::RefPtr<Listener> listener;
};

TEST_F(KQSkeletonTouchTest, ClicksLandInsideTheBoundingBoxOrTheTouchSize) {
  KQSkeletonAnimation* node = doll();
  node->setPosition(200, 200);
  node->setOnClick(listener.get(), &Listener::onClick);
  scene->addChild(node);
  // The head covers 200 + 10 + 4 ± 16 by 200 + 20 + 8 ± 16; the hand reaches lower.
  const engine::Rect box = node->getSkeletonBoundingBox();
  EXPECT_NEAR(box.minX(), 198, 1e-3);
  EXPECT_NEAR(box.maxY(), 244, 1e-3);
  // The centre of the head: 200 + 10 + 4 and 200 + 20 + 8.
  tap({214, 228});
  EXPECT_EQ(listener->clicks, 1);
  tap({150, 150});
  EXPECT_EQ(listener->clicks, 1);

  node->setAnchorPoint({0.5f, 0});
  node->setTouchAbleSize({100, 40});  // x 150..250, y 200..240
  // Left of the bounding box, which starts at 198, but inside the touch area. Once a touch size is
  // set it decides instead of the skeleton's box.
  tap({160, 205});
  EXPECT_EQ(listener->clicks, 2);
  // Five above the upper edge of the touch area at 240.
  tap({214, 245});
  EXPECT_EQ(listener->clicks, 2);
  // The node is registered for touches while it is in the running scene, and leaving the scene
  // must undo that, or the dispatcher would go on calling it.
  EXPECT_TRUE(node->isRegistered());
  node->removeFromParent();
  EXPECT_FALSE(node->isRegistered());
}

// Delay and fade together take 0.5 + 0.25 = 0.75 s. After 0.2 s the delay still runs and nothing
// has changed; after 0.85 s in all the fade is over.
TEST_F(KQSkeletonTouchTest, FadesRunAfterTheirDelay) {
  KQSkeletonAnimation* node = doll();
  scene->addChild(node);
  node->runActionFadeOut(0.5f, 0.25f, true, 0, false);
  runFor(0.2f);
  EXPECT_EQ(node->getOpacity(), 255);
  EXPECT_TRUE(node->isVisible());
  runFor(0.65f);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_FALSE(node->isVisible());  // hidden once faded
  // Starts from the hidden state left by the fade out, so it has to make the node visible again as
  // well as raise its opacity.
  node->runActionFadeIn(0.5f, 0, true, 0, true);
  runFor(0.6f);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getOpacity(), 255);
  node->runActionFadeTo(100, true, 0.2f, 0.1f);
  runFor(0.4f);
  EXPECT_EQ(node->getOpacity(), 100);
  // Stopping first leaves the animation running.
  node->playAnimation("wave", true, 0);
  node->runActionFadeTo(50, true, 0, 0);
  runFor(0.2f);
  // The track's time has moved on during the 0.2 s, so stopping the running actions did not stop
  // the skeleton's own updates.
  EXPECT_GT(node->getState()->current(0)->time, 0.1f);
}

// The head reaches from 8 to 40 across and from 12 to 44 up, so (12, 40) lies near its upper left
// corner and (60, 60) on the bare background.
TEST_F(KQSkeletonTouchTest, DrawsItsRegionsFromThePageTexture) {
  KQSkeletonAnimation* node = doll();
  node->setPosition(10, 0);
  scene->addChild(node);
  renderer->beginFrame(testsupport::pixelView(64, 64));
  scene->visit(*renderer, engine::AffineTransform::identity());
  renderer->endFrame();
  // The head: red, 32 x 32 centred on (10 + 10 + 4, 20 + 8) = (24, 28).
  EXPECT_TRUE(testsupport::pixelNear(testsupport::readPixel(12, 40), {255, 0, 0, 255}));
  EXPECT_TRUE(testsupport::pixelNear(testsupport::readPixel(60, 60), {0, 0, 0, 255}));
}

TEST_F(KQSkeletonTouchTest, OnePageIsOneDrawCallAndAnAdditiveSlotStartsAnother) {
  // The doll's two slots share one page and one blend: one draw call.
  KQSkeletonAnimation* plain = doll();
  scene->addChild(plain);
  renderer->beginFrame(testsupport::pixelView(64, 64));
  scene->visit(*renderer, engine::AffineTransform::identity());
  renderer->endFrame();
  EXPECT_EQ(renderer->getStats().drawCalls, 1u);
  // Taken out before the second frame, so that its draw call does not count there.
  plain->removeFromParent();

  // The same doll with its hand drawn additively: two runs, and the hand adds
  // its green to the red head it lies on.
  std::string json = engine::FileUtils::shared().getStringFromFile(DOLL_JSON);
  // Fatal if the text is not found, because the unchanged doll would draw in one call and the
  // counts below would mislead.
  ASSERT_TRUE(KQUtils::replace(json, R"("attachment": "hand" })", R"("attachment": "hand", "blend": "additive" })"));
  // Written beside the other skeleton files of the test folder, so the relative name loads it,
  // together with the unchanged atlas.
  std::ofstream((folder_ / "skeleton/additive.json").string()) << json;
  KQSkeletonAnimation* additive = KQSkeletonAnimation::createWithFile("skeleton/additive.json", DOLL_ATLAS, 1.0f);
  ASSERT_NE(additive, nullptr);
  scene->addChild(additive);
  // Needed for the world position of the hand that is read after the frame.
  additive->update(0);
  renderer->beginFrame(testsupport::pixelView(64, 64));
  scene->visit(*renderer, engine::AffineTransform::identity());
  renderer->endFrame();
  // Regions are gathered into one call until the page or the blend changes. The additive hand
  // changes the blend, so the head is drawn first and the hand on its own.
  EXPECT_EQ(renderer->getStats().drawCalls, 2u) << "the head, then the additive hand";
  const engine::Vec2 hand = additive->getSlotWorldPosition("handSlot");
  // Red and green both have to be high. Normal blending would leave just the hand's green here,
  // and a missing hand just the red.
  const engine::Color4B sum = testsupport::readPixel(static_cast<int>(hand.x), static_cast<int>(hand.y));
  EXPECT_GT(sum.g, 200) << "the hand's green";
  EXPECT_GT(sum.r, 200) << "on the red head, added rather than covering it";
}

}  // namespace
