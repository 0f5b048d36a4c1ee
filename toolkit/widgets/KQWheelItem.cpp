/*
 * Pairs an arm layer with its content and fails if either is missing, so that a created item has
 * both.
 */
#include "toolkit/widgets/KQWheelItem.h"

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"

KQWheelItem* KQWheelItem::create(KQLayer* layer, KQBase* content) {
  return engine::createWith<KQWheelItem>([&](KQWheelItem& item) { return item.initWithLayer(layer, content); });
}

bool KQWheelItem::initWithLayer(KQLayer* layer, KQBase* content) {
  if (!layer || !content) {
    engine::logDebug("KQUtils", "%s: %s", "KQWheelItem", "an item needs an arm layer and a content node");
    return false;
  }
  layer_ = layer;
  content_ = content;
  // The reference is held through the node, since content_ is a plain pointer.
  contentNode_ = content->nodeInstance();
  return true;
}
