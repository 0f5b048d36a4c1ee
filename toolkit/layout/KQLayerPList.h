// KQLayerPList: a touchable layer built from a property-list layout.
#pragma once

#include "toolkit/KQLayer.h"
#include "toolkit/layout/KQNodePList.h"

class KQLayerPList : public KQLayer, public KQNodePList {
 public:
  // Null when the layout's sub-sprites cannot be built. `lazy` leaves the
  // sub-sprites' pictures unloaded until loadVisibleSpriteTexture.
  static KQLayerPList* create(const std::string& file, bool lazy);
  engine::Node* getNodeInstance() override { return this; }
  virtual bool initFromPListFile(const std::string& file, bool lazy);
};

// KQSpritePList: a touchable sprite whose own picture and sub-sprites come
// from a property-list layout.
class KQSpritePList : public KQSprite, public KQNodePList {
 public:
  static KQSpritePList* create(const std::string& file, bool lazy);
  engine::Node* getNodeInstance() override { return this; }
  virtual bool initFromPListFile(const std::string& file, bool lazy);
  // The sprite's own picture first, then the visible sub-sprites'.
  void loadVisibleSpriteTexture(bool async) override;
};
