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

// The strip's window is taken where the strip ends up, after its parent's
// anchor offset: under a centred panel it takes touches where it is shown.
TEST_F(KQLayerJsonScrollTest, AStripUnderACentredPanelTakesTouchesWhereItIsShown) {
  KQLayerJson* layer = KQLayerJson::create("centred_scroll.json");
  ASSERT_NE(layer, nullptr);
  KQScrollLayer* strip = layer->getSubScrollLayerByKey("strip");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->getPosition(), engine::Vec2(200, 150)) << "placed from the 400 x 300 frame's centre";
  EXPECT_EQ(strip->getScrollRect(), engine::Rect(50, 100, 300, 100));
  EXPECT_EQ(strip->getTouchRect(), strip->getScrollRect());
  EXPECT_EQ(strip->getRestPosition().x, strip->getPositionX());
  EXPECT_EQ(strip->getItem(1)->getContentKQBase()->getSavedPosition(), engine::Vec2(450, 50));

  engine::Director::shared().getRunningScene()->addChild(layer);
  // The frame's bottom-left lies at (184, 362): the window spans x 234 to 534, y 462 to 562.
  touches().handleTouchBegan(1, {450, 512});
  touches().handleTouchMoved(1, {400, 512});
  EXPECT_FLOAT_EQ(strip->getPositionX(), 150) << "the strip follows the finger";
  touches().handleTouchEnded(1, {400, 512});
}

}  // namespace
