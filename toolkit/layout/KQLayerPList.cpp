/*
 * Builds a layer or a sprite by reading a property list into a dictionary and passing it to the
 * mix-in's loaders. Each create runs the base init first and the file step only if that succeeds.
 * Old children go first, then the node's own values are set, and the sub-nodes come last and
 * decide the result.
 */
#include "toolkit/layout/KQLayerPList.h"

#include "engine/files/PropertyList.h"

KQLayerPList* KQLayerPList::create(const std::string& file, bool lazy) {
  return engine::createWith<KQLayerPList>(
      [&](KQLayerPList& layer) { return layer.KQLayer::init() && layer.initFromPListFile(file, lazy); });
}

bool KQLayerPList::initFromPListFile(const std::string& file, bool lazy) {
  clearSubNodes();
  const engine::ValueMap dict = engine::PropertyList::readDictionary(file);
  // The layer's size is only what the layout gives.
  setContentSize({0, 0});
  setAttributesFromDict(this, dict);
  return loadSubNodesFromDict(dict, lazy);
}

KQSpritePList* KQSpritePList::create(const std::string& file, bool lazy) {
  return engine::createWith<KQSpritePList>(
      [&](KQSpritePList& sprite) { return sprite.KQSprite::init() && sprite.initFromPListFile(file, lazy); });
}

bool KQSpritePList::initFromPListFile(const std::string& file, bool lazy) {
  clearSubNodes();
  const engine::ValueMap dict = engine::PropertyList::readDictionary(file);
  // The result can be ignored: a picture that fails to load ends in the placeholder and still
  // answers true.
  loadSpriteFromDict(this, dict, lazy);
  return loadSubNodesFromDict(dict, lazy);
}

void KQSpritePList::loadVisibleSpriteTexture(bool async) {
  loadSpriteTexture(async);
  KQNodePList::loadVisibleSpriteTexture(async);
}
