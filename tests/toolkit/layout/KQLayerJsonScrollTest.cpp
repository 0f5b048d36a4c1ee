#include <gtest/gtest.h>

#include "toolkit/KQSprite.h"
#include "toolkit/layout/LayoutTestSupport.h"
#include "toolkit/widgets/KQHScrollLayer.h"
#include "toolkit/widgets/KQVScrollLayer.h"

namespace {

class KQLayerJsonScrollTest : public LayoutTest {};

TEST_F(KQLayerJsonScrollTest, DirectionChoosesTheAxis) {
  KQLayerJson* layer = KQLayerJson::create("scroll.json");
  ASSERT_NE(layer, nullptr);
  EXPECT_NE(dynamic_cast<KQHScrollLayer*>(layer->getSubScrollLayerByKey("hStrip")), nullptr);  // missing: horizontal
  EXPECT_NE(dynamic_cast<KQVScrollLayer*>(layer->getSubScrollLayerByKey("vStrip")), nullptr);
  EXPECT_NE(dynamic_cast<KQVScrollLayer*>(layer->getSubScrollLayerByKey("list")), nullptr);
  EXPECT_EQ(layer->getSubScrollLayerByKey("hStrip")->getContentSize(), engine::Size(300, 100));
  EXPECT_EQ(layer->getSubScrollLayerByKey("h0"), nullptr);
}

TEST_F(KQLayerJsonScrollTest, ChildrenBecomeTheStripsItems) {
  KQLayerJson* layer = KQLayerJson::create("scroll.json");
  KQScrollLayer* strip = layer->getSubScrollLayerByKey("hStrip");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->getItemCount(), 2);
  // Children are placed from the strip's anchor (0.5, 0.5) of 300 x 100.
  EXPECT_EQ(layer->getSubSpriteByKey("h0")->getPosition(), engine::Vec2(150, 50));
  KQScrollLayer* pages = layer->getSubScrollLayerByKey("pages");
  EXPECT_TRUE(pages->pageMode);
  EXPECT_TRUE(pages->isClipAreaEnabled());
  EXPECT_FALSE(strip->isClipAreaEnabled());
}

TEST_F(KQLayerJsonScrollTest, VerticalListPutsItsFirstItemsTopOnItsTop) {
  KQLayerJson* layer = KQLayerJson::create("scroll.json");
  // First item top = 350 + 100 × 0.5 = 400, list height 300: every item lowered by 100.
  EXPECT_EQ(layer->getSubSpriteByKey("item0")->getPositionY(), 250);
  EXPECT_EQ(layer->getSubSpriteByKey("item1")->getPositionY(), 100);
  EXPECT_EQ(layer->getSubSpriteByKey("item0")->getSavedPosition().y, 250);
  // A horizontal list is left as laid out.
  EXPECT_EQ(layer->getSubSpriteByKey("hItem")->getPositionY(), 350);
}

}  // namespace
