// The second part of the generated asset pack, loaded by the toolkit the way
// the salon, wardrobe and show scenes load it: property-list and JSON layouts
// with every picture, the duty dialogs and the dolphin skeleton.
#include <gtest/gtest.h>

#include <cstdio>

#include "toolkit/KQSprite.h"
#include "toolkit/layout/KQLayerPList.h"
#include "toolkit/layout/LayoutTestSupport.h"
#include "toolkit/skeleton/KQSkeletonAnimation.h"

namespace {

// Adds the generated pack to the search paths so that the test can name files relative to it. The
// pack may be absent, in which case the test is skipped rather than failed.
class AssetPackTwoTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    engine::FileUtils::shared().addSearchPath(VELMORA_ASSET_DIR);
    // One file stands for the whole pack. GTEST_SKIP returns from SetUp and keeps the test body
    // from running, so a missing pack does not show up as a row of null layers.
    if (!engine::FileUtils::shared().isFileExist("spa/modelLayer001.plist")) GTEST_SKIP() << "no generated asset pack";
  }
};

TEST_F(AssetPackTwoTest, RoomLayoutsLoadWithEveryPicture) {
  const char* spaKeys[] = {"body", "closedEye", "hair", "hair_wet", "hair_conditioner", "towel", "waterAni",
                           "faceBubble", "faceGreen", "facePink", "cuke1", "cuke2", "pouch", "freckle", "acne",
                           "acne_shadow", "faceDirty", "brow_1", "brow_10"};
  for (int m = 1; m <= 4; ++m) {
    // The same number is tried under two spellings: m = 1 gives modelLayer001.plist and
    // modelLayer01.plist, and both must load.
    for (const char* fmt : {"spa/modelLayer%03d.plist", "spa/modelLayer%02d.plist"}) {
      char name[64];
      std::snprintf(name, sizeof name, fmt, m);
      for (bool lazy : {true, false}) {
        KQLayerPList* layer = KQLayerPList::create(name, lazy);
        ASSERT_NE(layer, nullptr) << name;
        EXPECT_EQ(layer->getContentSize().width, 768) << name;
        for (const char* k : spaKeys) EXPECT_NE(layer->getSubSpriteByKey(k), nullptr) << name << " " << k;
        // Index 12 counts in the layout's own order, not in that of spaKeys, where brow_1 comes
        // after seventeen other keys.
        EXPECT_EQ(layer->getSubNodeByIndex(12), layer->getSubNodeByKey("brow_1")) << name;
        // A texture is demanded only from the layer created with lazy false; the lazy one is
        // checked for its nodes and width alone.
        if (!lazy) { EXPECT_NE(layer->getSubSpriteByKey("body")->getTexture(), nullptr); }
      }
    }
  }
  for (int k = 1; k <= 9; ++k) {
    char name[64];
    std::snprintf(name, sizeof name, "spa/pageLayer%03d.plist", k);
    KQLayerPList* page = KQLayerPList::create(name, false);
    ASSERT_NE(page, nullptr) << name;
    for (int i = 0; i < page->getSubNodeCount(); ++i) {
      EXPECT_NE(page->getSubSpriteByIndex(i)->getTexture(), nullptr) << name << i;
    }
    // These names carry no leading zeros, unlike the spa pages: k = 1 gives page1.plist here and
    // pageLayer001.plist above.
    std::snprintf(name, sizeof name, "makeUp/pageLayer/page%d.plist", k);
    page = KQLayerPList::create(name, false);
    ASSERT_NE(page, nullptr) << name;
    for (int i = 0; i < page->getSubNodeCount(); ++i) {
      EXPECT_NE(page->getSubSpriteByIndex(i)->getTexture(), nullptr) << name << i;
    }
  }
  KQLayerJson* boy = KQLayerJson::create("boyFriend/boyFriend.json");
  ASSERT_NE(boy, nullptr);
  for (const char* k : {"people", "clothes", "pants", "cloak", "crown", "epaulet", "sword", "shoe", "frame1", "frame2"}) {
    EXPECT_NE(boy->getSubNodeByKey(k), nullptr) << k;
  }
  EXPECT_NE(boy->getSubSpriteByKey("people"), nullptr);
  // Keys are looked up in one flat registry on the layer, yet the nodes keep their nesting:
  // clothes hangs under people.
  EXPECT_EQ(boy->getSubNodeByKey("clothes")->getParent(), boy->getSubNodeByKey("people"));
  KQLayerJson* room = KQLayerJson::create("show/changeRoom/changeroom_1.json");
  ASSERT_NE(room, nullptr);
  ASSERT_NE(room->getSubSpriteByKey("bg"), nullptr);
  EXPECT_NE(room->getSubSpriteByKey("bg")->getTexture(), nullptr);
  KQLayerJson* party = KQLayerJson::create("show/party/party_1.json");
  ASSERT_NE(party, nullptr);
  EXPECT_NE(party->getSubSpriteByKey("flicker001_01"), nullptr);
  EXPECT_NE(KQLayerJson::create("show/deck/deck_1.json"), nullptr);
  for (const char* d : {"spaGame", "makeUpGame", "dressUpGame", "showGame"}) {
    KQLayerJson* dlg = KQLayerJson::create(std::string("games/duty/explain/") + d + ".json");
    ASSERT_NE(dlg, nullptr) << d;
    EXPECT_NE(dlg->getSubSpriteByKey("ok"), nullptr) << d;
  }
  KQSkeletonAnimation* dolphin = KQSkeletonAnimation::createWithFile(
      "show/deck/dolphinJump/dolphinJump/skeleton.json", "show/deck/dolphinJump/dolphinJump/skeleton.atlas", 1.0f);
  ASSERT_NE(dolphin, nullptr);
  EXPECT_NE(dolphin->getAnimation("animation"), nullptr);
  dolphin->playAnimation("animation", false, 0);
  // 120 steps of 1/60 s make two simulated seconds, fed straight to the skeleton without the
  // director. Started with false, the animation must have completed by then.
  for (int i = 0; i < 120; ++i) dolphin->update(1.0f / 60);
  EXPECT_TRUE(dolphin->isSkeletonAniCompleted(0));
}

}  // namespace
