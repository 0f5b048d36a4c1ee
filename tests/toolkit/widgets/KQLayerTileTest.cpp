// The tile layer on the headless GL context: tile sizes, placement from the
// top-left corner, and the drawn pixels.
#include "toolkit/widgets/KQLayerTile.h"

#include <gtest/gtest.h>

#include "engine/sprite/SpriteBatchNode.h"
#include "toolkit/ToolkitGLTest.h"

namespace {

// Checks a layer that fills a grid with copies of one picture, first through its node tree and
// then through pixels read back from a rendered frame. picture() has to come before create(),
// since create() gives null for a picture that is not there. The drag test puts the layer in the
// running scene and sends touches through the dispatcher.
class KQLayerTileTest : public ToolkitGLTest {};

// The 5 x 4 picture is doubled, so one tile is 10 x 8, and three across by two down make 30 x 16.
TEST_F(KQLayerTileTest, TilesGrowRightAndDownFromTheOrigin) {
  picture("tile.png", 5, 4, {0, 200, 0, 255});
  KQLayerTile* layer = KQLayerTile::create("tile.png", 2, 3, 2);
  ASSERT_NE(layer, nullptr);
  EXPECT_FLOAT_EQ(layer->getOneTileWidth(), 10);
  EXPECT_FLOAT_EQ(layer->getOneTileHeight(), 8);
  EXPECT_FLOAT_EQ(layer->getTileWidth(), 30);
  EXPECT_FLOAT_EQ(layer->getTileHeight(), 16);

  ASSERT_EQ(layer->getChildren().size(), 1u);
  auto* batch = dynamic_cast<engine::SpriteBatchNode*>(layer->getChildren()[0].get());
  ASSERT_NE(batch, nullptr);
  ASSERT_EQ(batch->getChildren().size(), 6u);
  std::vector<engine::Vec2> positions;
  for (const auto& tile : batch->getChildren()) {
    // With the anchor at the top-left corner a tile's position gives its top edge, so the second
    // row sits at -8, one tile height below the origin.
    EXPECT_EQ(tile->getAnchorPoint(), engine::Vec2(0, 1));
    positions.push_back(tile->getPosition());
  }
  const std::vector<engine::Vec2> expected{{0, 0}, {10, 0}, {20, 0}, {0, -8}, {10, -8}, {20, -8}};
  EXPECT_EQ(positions, expected);

  // Drawn with the layer's origin at (4, 40): the tiles cover x 4..34, y 24..40.
  layer->ignoreAnchorPointForPosition(true);
  layer->setPosition({4, 40});
  renderer->beginFrame(testsupport::pixelView(64, 64));
  layer->visit(*renderer, engine::AffineTransform::identity());
  renderer->endFrame();
  // Two probes just inside opposite corners, then one each past the right, bottom and top edges,
  // where the background must still be black.
  EXPECT_TRUE(testsupport::pixelNear(testsupport::readPixel(5, 39), {0, 200, 0, 255}));
  EXPECT_TRUE(testsupport::pixelNear(testsupport::readPixel(33, 25), {0, 200, 0, 255}));
  EXPECT_TRUE(testsupport::pixelNear(testsupport::readPixel(35, 30), {0, 0, 0, 255}));
  EXPECT_TRUE(testsupport::pixelNear(testsupport::readPixel(10, 23), {0, 0, 0, 255}));
  EXPECT_TRUE(testsupport::pixelNear(testsupport::readPixel(10, 41), {0, 0, 0, 255}));
}

TEST_F(KQLayerTileTest, DragsLikeAnyToolkitLayer) {
  picture("tile.png", 5, 4, {0, 200, 0, 255});
  KQLayerTile* layer = KQLayerTile::create("tile.png", 1, 4, 4);
  ASSERT_NE(layer, nullptr);
  layer->moveAble = true;
  layer->setPosition({100, 300});
  engine::Director::shared().getRunningScene()->addChild(layer);
  engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
  touches.handleTouchBegan(1, {200, 400});
  touches.handleTouchMoved(1, {260, 380});
  touches.handleTouchEnded(1, {260, 380});
  // The finger went by (60, -20), so (100, 300) becomes (160, 280).
  EXPECT_EQ(layer->getPosition(), engine::Vec2(160, 280));
}

TEST_F(KQLayerTileTest, MissingPictureGivesNoLayer) {
  EXPECT_EQ(KQLayerTile::create("missing.png", 1, 2, 2), nullptr);
}

}  // namespace
