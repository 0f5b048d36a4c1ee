// KQScrollItem: one item node of a scroll layer with the extent it takes in
// the strip, and factories that build item lists from pictures or an asset
// folder. Keeps its node alive; engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "toolkit/KQBase.h"

class KQScrollItem;
using KQScrollItemList = engine::RefVector<KQScrollItem>;

class KQScrollItem : public engine::Ref {
 public:
  // Null when `content` is null.
  static KQScrollItem* create(KQBase* content, float width, float height);
  static KQScrollItem* itemWithKQBase(KQBase* content, float width, float height) {
    return create(content, width, height);
  }
  bool init(KQBase* content, float width, float height);

  static KQScrollItemList itemsWithKQBaseArray(const std::vector<KQBase*>& contents, float width, float height);
  // A KQSprite per file (lazy: unloaded placeholders), tag i, at (x, y) with `scale`.
  static KQScrollItemList itemsSpriteWithFileArray(const char* const* files, int count, bool lazy, float x, float y,
                                                   float scale, float width, float height);
  static KQScrollItemList itemsSpriteWithFileVector(const std::vector<std::string>& files, bool lazy, float x, float y,
                                                    float scale, float width, float height);
  // As the lazy sprite forms, but each sprite unloaded at its picture's own
  // size (KQSprite::spriteSizedWithoutLoad): the strip can be laid out, and
  // its items touched, before any picture is decoded.
  static KQScrollItemList itemsSizedSpriteWithFileVector(const std::vector<std::string>& files, float x, float y,
                                                         float scale, float width, float height);
  // As the sprite forms, each sprite inside a KQLayer of its own (tag i).
  static KQScrollItemList itemsLayerWithFileArray(const char* const* files, int count, bool lazy, float x, float y,
                                                  float scale, float width, float height);
  static KQScrollItemList itemsLayerWithFileVector(const std::vector<std::string>& files, bool lazy, float x, float y,
                                                   float scale, float width, float height);
  // The folder's ".png" files in name order.
  static KQScrollItemList itemsSpriteWithFolder(const std::string& folder, bool lazy, float x, float y, float scale,
                                                float width, float height);
  static KQScrollItemList itemsLayerWithFolder(const std::string& folder, bool lazy, float x, float y, float scale,
                                               float width, float height);

  KQBase* getContentKQBase() const { return node_ ? content_ : nullptr; }
  engine::Node* getContentNode() const { return node_.get(); }

  float width = 0;
  float height = 0;

 private:
  engine::RefPtr<engine::Node> node_;
  KQBase* content_ = nullptr;  // the KQBase of node_
};
