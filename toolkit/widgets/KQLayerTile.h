// KQLayerTile: covers columns x rows tiles with copies of one picture, drawn
// from one sprite batch. The tiles grow rightward and downward from the
// layer's origin, their top-left corner. Owned by its parent; engine thread only.
#pragma once

#include <string>

#include "toolkit/KQLayer.h"

class KQLayerTile : public KQLayer {
 public:
  // Null (logged) when the picture is missing.
  static KQLayerTile* create(const std::string& file, float scale, int columns, int rows);
  bool init() override;

  float getOneTileWidth() const { return tileWidth_; }
  float getOneTileHeight() const { return tileHeight_; }
  float getTileWidth() const { return columns_ * tileWidth_; }
  float getTileHeight() const { return rows_ * tileHeight_; }

 private:
  std::string file_;
  float scale_ = 1;
  int columns_ = 0;
  int rows_ = 0;
  float tileWidth_ = 0;
  float tileHeight_ = 0;
};
