/*
 * Loads JSON layouts and checks the layer that comes out: which nodes exist, where they stand and
 * what options they carry. A layer holds two structures, the node tree and a flat registry of
 * names in document order; tests look nodes up in the registry and then check their place in the
 * tree. Many expected values mirror the content of format.json, so a change there must be made
 * here too. Two tests write small layouts of their own into the fixture's folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/skeleton/Attachment.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/BitmapLabel.h"
#include "engine/text/TextLabel.h"
#include "toolkit/KQButton.h"
#include "toolkit/KQSprite.h"
#include "toolkit/layout/LayoutTestSupport.h"
#include "toolkit/skeleton/KQSkeletonAnimation.h"

namespace {

class Clicks : public engine::Ref {
 public:
  bool init() { return true; }
  void onClick(engine::Node*, const engine::Touch&) { ++count; }
  int count = 0;
};

class KQLayerJsonTest : public LayoutTest {
 protected:
  // Leaves the layer outside the scene; the test that needs touches adds it there itself.
  KQLayerJson* load(const char* file) {
    KQLayerJson* layer = KQLayerJson::create(file);
    EXPECT_NE(layer, nullptr);
    return layer;
  }
};

TEST_F(KQLayerJsonTest, RootPanelSizesAndClipsTheLayer) {
  KQLayerJson* layer = load("format.json");
  EXPECT_EQ(layer->getContentSize(), engine::Size(768, 1024));
  EXPECT_TRUE(layer->isClipAreaEnabled());
  EXPECT_FALSE(layer->isIgnoreAnchorPointForPosition());
  EXPECT_EQ(layer->getJsonFileName(), "format.json");
  EXPECT_EQ(layer->getSubNodeIndexByKey("root"), -1);  // the root is never registered
}

TEST_F(KQLayerJsonTest, ChildrenArePlacedFromTheParentsAnchorAndTakeTheirOptions) {
  KQLayerJson* layer = load("format.json");
  KQLayer* box = layer->getSubLayerByKey("box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getPosition(), engine::Vec2(10, 20));  // root anchor (0, 0)
  EXPECT_EQ(box->getParent(), layer);
  EXPECT_EQ(box->getTag(), 4);
  EXPECT_EQ(box->getZOrder(), 2);
  auto* dot = layer->getSubSpriteByKey("dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->getParent(), box);
  EXPECT_EQ(dot->getPosition(), engine::Vec2(100, 50));
  // The saved position already includes the offset from the parent's anchor.
  EXPECT_EQ(dot->getSavedPosition(), engine::Vec2(100, 50));
  EXPECT_TRUE(dot->isFlipX());
  EXPECT_EQ(dot->getColor2(), (engine::Color3B{10, 255, 255}));
  EXPECT_EQ(dot->getOpacity(), 128);
  EXPECT_EQ(dot->getContentSize(), engine::Size(40, 30));
  EXPECT_EQ(dot->getZOrder(), 3);
  EXPECT_EQ(dot->getTag(), 7);
  EXPECT_EQ(dot->getRotation(), 15);
  EXPECT_EQ(dot->getScaleX(), 2);
  EXPECT_EQ(dot->getAnchorPoint(), engine::Vec2(0, 1));
  EXPECT_EQ(dot->getSpriteFileName(), "pic/red.png");
  EXPECT_TRUE(dot->swallowTouches);
  EXPECT_FALSE(dot->clickEffect);
  EXPECT_NE(dot->getTexture(), nullptr);
}

TEST_F(KQLayerJsonTest, NamesRegisterInPreOrderAndMatchExactly) {
  KQLayerJson* layer = load("format.json");
  EXPECT_EQ(layer->getSubKeyByIndex(0), "box");
  EXPECT_EQ(layer->getSubKeyByIndex(1), "dot");
  // Both nodes named dot keep an index of their own; a lookup by name stops at the first.
  EXPECT_EQ(layer->getSubKeyByIndex(2), "dot");
  EXPECT_EQ(layer->getSubNodeByKey("dot"), layer->getSubNodeByIndex(1));  // first in document order
  EXPECT_EQ(layer->getSubNodeByKey("DOT"), nullptr);
  EXPECT_EQ(layer->getSubSpriteByKey("box"), nullptr);  // a panel, not a sprite
  EXPECT_EQ(layer->getSubKeyByIndex(-1), "");
  EXPECT_EQ(layer->getSubKeyByIndex(1000), "");
  EXPECT_EQ(layer->getSubNodeByIndex(-1), nullptr);
  // The key comes back as a pointer, so null for an unregistered node stays distinct from the
  // empty name of a registered one.
  ASSERT_NE(layer->getSubKeyByNode(layer->getSubNodeByKey("box")), nullptr);
  EXPECT_EQ(*layer->getSubKeyByNode(layer->getSubNodeByKey("box")), "box");
  EXPECT_EQ(layer->getSubKeyByNode(layer), nullptr);
  // Member names of the file ignore case.
  ASSERT_NE(layer->getSubSpriteByKey("caseNode"), nullptr);
  EXPECT_EQ(layer->getSubSpriteByKey("caseNode")->getSpriteFileName(), "pic/red.png");
  // Unknown classes and their subtrees are skipped; an unnamed widget registers under "".
  EXPECT_EQ(layer->getSubNodeIndexByKey("mystery"), -1);
  EXPECT_EQ(layer->getSubNodeIndexByKey("ghost"), -1);
  EXPECT_EQ(layer->getSubNodeIndexByKey("noClass"), -1);
  ASSERT_NE(layer->getSubSpriteByKey(""), nullptr);
  EXPECT_EQ(layer->getSubSpriteByKey("")->getPositionX(), 1);
  // A missing picture leaves the sprite without one.
  ASSERT_NE(layer->getSubSpriteByKey("missingPicture"), nullptr);
  EXPECT_EQ(layer->getSubSpriteByKey("missingPicture")->getTexture(), nullptr);
}

TEST_F(KQLayerJsonTest, OnlyTheLiteralTrueIsTrue) {
  KQLayerJson* layer = load("format.json");
  // A number is not taken for true, so a visible option of 1 hides the node.
  EXPECT_FALSE(layer->getSubNodeByKey("hidden")->isVisible());  // "visible": 1
  EXPECT_TRUE(layer->getSubNodeByKey("shown")->isVisible());
  EXPECT_FALSE(layer->getSubNodeByKey("stringTrue")->isVisible());
}

TEST_F(KQLayerJsonTest, ButtonsLabelsAndBitmapLabels) {
  KQLayerJson* layer = load("format.json");
  KQButton* ok = layer->getSubButtonByKey("okButton");
  KQButton* plain = layer->getSubButtonByKey("plainButton");
  ASSERT_TRUE(ok && plain);
  EXPECT_TRUE(ok->clickAble);
  EXPECT_TRUE(plain->clickAble);
  EXPECT_FALSE(ok->clickEffect);  // a pressed picture replaces the press effect
  EXPECT_TRUE(plain->clickEffect);
  EXPECT_EQ(ok->getNormalFileName(), "pic/red.png");
  EXPECT_EQ(ok->getTitleControl()->getString(), "OK");
  EXPECT_EQ(ok->getTitleControl()->getColor(), (engine::Color3B{255, 0, 255}));
  EXPECT_EQ(ok->getTitleControl()->getFontSize(), 30);

  engine::TextLabel* label = layer->getSubLabelByKey("label");
  ASSERT_NE(label, nullptr);
  // The surrogate pair has to become a single four-byte UTF-8 sequence, not two sequences of three
  // bytes.
  EXPECT_EQ(label->getString(), "Hi\tthere \xc3\xa9\xf0\x9f\x98\x80");  // escapes and a surrogate pair
  EXPECT_EQ(label->getDimensions(), engine::Size(100, 40));
  EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
  EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::BOTTOM);
  EXPECT_EQ(label->getColor(), (engine::Color3B{255, 0, 255}));
  EXPECT_EQ(label->getOpacity(), 200);
  EXPECT_EQ(label->getFontSize(), 30);
  EXPECT_EQ(layer->getSubLabelByKey("halfArea")->getDimensions(), engine::Size(0, 0));

  engine::BitmapLabel* bitmap = layer->getSubLabelBMFontByKey("bitmap");
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->getColor(), (engine::Color3B{255, 255, 0}));
  EXPECT_EQ(bitmap->getContentSize(), engine::Size(30, 20));
}

TEST_F(KQLayerJsonTest, SkeletonsOfOneFileShareOneParse) {
  // The counter runs on across tests, so differences are compared, not absolute values.
  const long parses = KQSkeletonData::getParseCount();
  // Held by a RefPtr because the pool is drained further down while the layer's nodes are still in
  // use.
  engine::RefPtr<KQLayerJson> layer = load("format.json");
  EXPECT_EQ(KQSkeletonData::getParseCount(), parses + 1);
  KQSkeletonAnimation* girl = layer->getSubSkeletonByKey("girl");
  KQSkeletonAnimation* girl2 = layer->getSubSkeletonByKey("girl2");
  ASSERT_TRUE(girl && girl2);
  // Both nodes point at one set of data, and the first one owns it. The skin belongs to the single
  // instance: girl wears blue, girl2 has none.
  EXPECT_EQ(girl->getRuntimeData(), girl2->getRuntimeData());
  EXPECT_TRUE(girl->isOwnsSkeletonData());
  EXPECT_FALSE(girl2->isOwnsSkeletonData());
  EXPECT_EQ(girl->getSkeleton()->skin()->name(), "blue");
  auto* head = dynamic_cast<engine::skeleton::RegionAttachment*>(girl->getSkeleton()->findSlot("headSlot")->attachment());
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->width, 10);  // the blue skin's head
  EXPECT_EQ(girl2->getSkeleton()->skin(), nullptr);
  EXPECT_EQ(girl->getAnimationName(0), "wave");
  EXPECT_TRUE(girl->isAnimationLoop(0));
  EXPECT_TRUE(girl->isCustomizeTouchRectSet());
  EXPECT_FALSE(girl->clickEffect);
  EXPECT_FALSE(girl2->isCustomizeTouchRectSet());
  // Skeleton entries that yield no skeleton are not registered, unlike a missing picture, which
  // leaves a sprite without a texture.
  EXPECT_EQ(layer->getSubNodeIndexByKey("noAtlas"), -1);
  EXPECT_EQ(layer->getSubNodeIndexByKey("noProperty"), -1);
  EXPECT_EQ(layer->getSubNodeIndexByKey("missingFiles"), -1);

  // A cached skeleton is not parsed again.
  ASSERT_NE(KQSkeletonDataCache::getInstance()->addSkeletonData("skeleton/doll.json", "skeleton/doll.atlas"), nullptr);
  // Taken after the cache has been filled, so that the second load must add nothing.
  const long cachedParses = KQSkeletonData::getParseCount();
  KQLayerJson* again = load("format.json");
  EXPECT_EQ(KQSkeletonData::getParseCount(), cachedParses);
  EXPECT_EQ(again->getSubSkeletonByKey("girl")->getRuntimeData(),
            KQSkeletonDataCache::getInstance()->getSkeletonData("skeleton/doll.json")->getSkeletonData());
  // The clone outlives the node it was cloned from.
  layer->removeSubNode("girl", true);
  // The drain makes sure that girl, the owner of the shared data, is really gone before girl2 is
  // updated and its attachment read.
  engine::AutoreleasePool::shared().drain();
  girl2->update(0.1f);
  EXPECT_EQ(girl2->getSkeleton()->findSlot("headSlot")->attachment()->name(), "head");
}

TEST_F(KQLayerJsonTest, AtlasSwitchNeedsEqualNonEmptyLists) {
  KQLayerJson* atlas = load("atlas/atlas.json");
  EXPECT_TRUE(atlas->isTexturesFromAtlas());
  ASSERT_NE(atlas->getSubSpriteByKey("framed"), nullptr);
  EXPECT_TRUE(atlas->getSubSpriteByKey("framed")->isFromSpriteFrame());
  EXPECT_NE(atlas->getSubSpriteByKey("framed")->getTexture(), nullptr);
  EXPECT_NE(engine::SpriteFrameCache::shared().getSpriteFrameByName("frameA.png"), nullptr);
  // A picture file named where frames are expected is not a frame: no picture.
  EXPECT_EQ(atlas->getSubSpriteByKey("noFrame")->getTexture(), nullptr);

  // The frame cache is shared. Without emptying it, frameA.png from the first layout would still
  // be found and say nothing about the second.
  engine::SpriteFrameCache::shared().removeSpriteFrames();
  KQLayerJson* mismatch = load("atlas/mismatch.json");
  EXPECT_FALSE(mismatch->isTexturesFromAtlas());
  EXPECT_EQ(engine::SpriteFrameCache::shared().getSpriteFrameByName("frameA.png"), nullptr);
  KQSprite* file = mismatch->getSubSpriteByKey("file");
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(file->isFromSpriteFrame());
  EXPECT_NE(file->getTexture(), nullptr);
}

TEST_F(KQLayerJsonTest, UnreadableOrMalformedFilesGiveAnEmptyLayer) {
  std::vector<std::string> lines;
  // Collects messages with the tag KQUtils and ignores others, so that exactly one line per failed
  // load can be demanded.
  engine::setLogHook([&lines](engine::LogLevel, std::string_view tag, std::string_view message) {
    if (tag == "KQUtils") lines.emplace_back(message);
  });
  // A whole layout followed by a stray bracket, or cut off by a NUL byte.
  const std::string layout =
      R"({"widgetTree":{"classname":"Panel","options":{"width":50,"height":60},)"
      R"("children":[{"classname":"ImageView","options":{"name":"dot"}}]}})";
  // The layout in front of the bracket is complete. A parser that stops after the first value
  // would build dot, and the test would fail.
  std::ofstream(folder_ / "trailing.json") << layout << "]";
  // Streamed as a char, the zero becomes a byte in the file. Code that treats the text as a C
  // string would see a complete layout and miss the rest.
  std::ofstream(folder_ / "nul.json") << layout << '\0' << "{";
  for (const char* file : {"malformed.json", "missing.json", "trailing.json", "nul.json"}) {
    lines.clear();
    KQLayerJson* layer = load(file);
    ASSERT_EQ(lines.size(), 1u) << file;
    EXPECT_NE(lines[0].find(file), std::string::npos) << lines[0];
    // A failed load still gives a layer, so callers get an empty one to work with rather than
    // null.
    ASSERT_NE(layer, nullptr) << file;
    EXPECT_EQ(layer->getSubNodeCount(), 0) << file;
    EXPECT_EQ(layer->getChildrenCount(), 0u) << file;
    EXPECT_EQ(layer->getSubNodeByKey("dot"), nullptr);
    EXPECT_EQ(layer->getAnimationDuration("any"), 0);
    // Editing by a name that is not registered has to be harmless, as code written for the full
    // layout may run on the empty one.
    layer->removeSubNode("dot", true);
    layer->replaceSubNode("dot", KQSprite::create(), true);
  }
  engine::setLogHook({});
}

TEST_F(KQLayerJsonTest, EditingRegisteredNodes) {
  KQLayerJson* layer = load("format.json");
  engine::Node* oldDot = layer->getSubNodeByKey("dot");
  engine::Node* box = oldDot->getParent();
  KQSprite* replacement = KQSprite::create();
  // The newcomer takes over index, parent, position, scale, rotation, order and tag from the node
  // it replaces.
  layer->replaceSubNode("dot", replacement, true);
  EXPECT_EQ(layer->getSubNodeByKey("dot"), replacement);
  EXPECT_EQ(layer->getSubNodeIndexByKey("dot"), 1);
  EXPECT_EQ(replacement->getParent(), box);
  EXPECT_EQ(replacement->getPosition(), engine::Vec2(100, 50));
  EXPECT_EQ(replacement->getScaleX(), 2);
  EXPECT_EQ(replacement->getRotation(), 15);
  EXPECT_EQ(replacement->getZOrder(), 3);
  EXPECT_EQ(replacement->getTag(), 7);
  EXPECT_EQ(box->getChildrenCount(), 1u);
  // A null replacement is refused and the registered node stays.
  layer->replaceSubNode("dot", nullptr, true);
  EXPECT_EQ(layer->getSubNodeByKey("dot"), replacement);

  // A registered node without a parent is only re-registered.
  KQSprite* loose = KQSprite::create();
  // Adding to the registry does not add to the tree: loose stays without a parent.
  layer->addSubNode("loose", loose);
  EXPECT_EQ(layer->getSubNodeByKey("loose"), loose);
  EXPECT_EQ(loose->getParent(), nullptr);
  KQSprite* other = KQSprite::create();
  layer->replaceSubNode("loose", other, false);
  EXPECT_EQ(layer->getSubNodeByKey("loose"), other);

  const int count = layer->getSubNodeCount();
  layer->removeSubNode("box", true);
  // Only box leaves the registry. Its child dot goes out of the tree with it but keeps its own
  // entry, hence a drop of 1.
  EXPECT_EQ(layer->getSubNodeCount(), count - 1);
  EXPECT_EQ(layer->getSubNodeByKey("box"), nullptr);
  EXPECT_EQ(box->getParent(), nullptr);
  layer->removeSubNode("nothing", true);
  EXPECT_EQ(layer->getSubNodeCount(), count - 1);
}

TEST_F(KQLayerJsonTest, ClickHandlersReachTheNamedNode) {
  KQLayerJson* layer = load("format.json");
  engine::RefPtr<Clicks> clicks = engine::createDefault<Clicks>();
  // The last three arguments set the click effect, the touch priority and swallowing. The 1 turns
  // the effect on, which the layout had left off because of the pressed picture.
  layer->setSubNodeOnClick("okButton", clicks.get(), &Clicks::onClick, 1, -50, false);
  KQButton* ok = layer->getSubButtonByKey("okButton");
  EXPECT_TRUE(ok->clickEffect);
  EXPECT_EQ(ok->touchPriority, -50);
  EXPECT_FALSE(ok->swallowTouches);
  layer->setSubNodeOnClick("plainButton", clicks.get(), &Clicks::onClick, 0, 0, true);
  EXPECT_FALSE(layer->getSubButtonByKey("plainButton")->clickEffect);
  layer->setSubNodeOnClick("label", clicks.get(), &Clicks::onClick, 0, 0, true);  // no KQBase: nothing
  layer->setSubNodeOnClick("unknown", clicks.get(), &Clicks::onClick, 0, 0, true);

  engine::Director::shared().getRunningScene()->addChild(layer);
  // Converted after the layer has joined the scene, so that the point is in the coordinates the
  // dispatcher works with.
  const engine::Vec2 at = ok->convertToWorldSpace({4, 4});
  engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
  touches.handleTouchBegan(1, at);
  touches.handleTouchEnded(1, at);
  // The ok button (priority -50) does not swallow: the plain button under it clicks too.
  EXPECT_EQ(clicks->count, 2);
}

TEST_F(KQLayerJsonTest, ARootThatIsNotAPanelIsReadAsOne) {
  // A panel has no use for the picture and the colour in these options; the size and the position
  // do count.
  std::ofstream(folder_ / "imageRoot.json")
      << R"({"widgetTree":{"classname":"ImageView","options":{"width":50,"height":60,"x":7,)"
      << R"("fileNameData":{"path":"pic/red.png"},"colorR":0},"children":[{"classname":"ImageView","options":{"name":"kid"}}]}})";
  KQLayerJson* layer = load("imageRoot.json");
  EXPECT_EQ(layer->getContentSize(), engine::Size(50, 60));
  EXPECT_EQ(layer->getPositionX(), 7);
  EXPECT_EQ(layer->getSubNodeCount(), 1);
  // The kid gives no position and the root no anchor. The default anchor of (0.5, 0.5) puts it at
  // 50 * 0.5 = 25 and 60 * 0.5 = 30.
  EXPECT_EQ(layer->getSubSpriteByKey("kid")->getPosition(), engine::Vec2(25, 30));
}

TEST_F(KQLayerJsonTest, LoadingAgainReplacesTheTree) {
  KQLayerJson* layer = load("format.json");
  // The same object reads a second file: names, nodes, size and file name must come from the new
  // one, with dot gone.
  layer->initFromJsonFile("atlas/mismatch.json");
  EXPECT_EQ(layer->getJsonFileName(), "atlas/mismatch.json");
  EXPECT_EQ(layer->getSubNodeCount(), 1);
  EXPECT_EQ(layer->getSubNodeByKey("dot"), nullptr);
  EXPECT_NE(layer->getSubSpriteByKey("file"), nullptr);
  EXPECT_EQ(layer->getContentSize(), engine::Size(100, 100));
}

}  // namespace
