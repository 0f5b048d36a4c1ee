/*
 * Fills a grid with scaled sprites that share one batch and its texture. The factory stores the
 * settings before it calls init, which reads them to build the grid.
 */
#include "toolkit/widgets/KQLayerTile.h"

#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"

namespace {
constexpr size_t BATCH_CAPACITY = 29;
}  // namespace

KQLayerTile* KQLayerTile::create(const std::string& file, float scale, int columns, int rows) {
  return engine::createWith<KQLayerTile>([&](KQLayerTile& layer) {
    layer.file_ = file;
    layer.scale_ = scale;
    layer.columns_ = columns;
    layer.rows_ = rows;
    return layer.init();
  });
}

bool KQLayerTile::init() {
  if (!KQLayer::init()) return false;
  engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(file_, BATCH_CAPACITY);
  if (!batch) return false;
  addChild(batch);
  for (int i = 0; i < rows_; ++i) {
    for (int j = 0; j < columns_; ++j) {
      engine::Sprite* tile = engine::Sprite::createWithTexture(batch->getTexture());
      if (!tile) return false;
      tile->setAnchorPoint({0, 1});
      tile->setScale(scale_);
      // Measured once, after scaling, from the first tile; the others show the same texture at the
      // same scale.
      if (i == 0 && j == 0) {
        tileWidth_ = tile->getBoundingBox().size.width;
        tileHeight_ = tile->getBoundingBox().size.height;
      }
      // Rows go down because y is negated: with tiles of 64 by 32, column 2 of row 1 sits at (128,
      // -32).
      tile->setPosition({j * tileWidth_, -i * tileHeight_});
      batch->addChild(tile);
    }
  }
  return true;
}
