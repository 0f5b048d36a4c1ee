/*
 * Turns a property-list dictionary into child sprites and named rectangles, and finds them again
 * by key or index. A sub-node's place in subKeys_ is also the tag and z-order it is added with, so
 * a lookup goes from key to index to tag. Sprites converted to menu items move under menu_ but
 * keep their tag, which is why lookups try the node first and the menu second. clearSubNodes
 * should run before a reload, because loadSpritesFromDict replaces the keys without removing the
 * old children.
 */
#include "toolkit/layout/KQNodePList.h"

#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "toolkit/KQUtils.h"

namespace {

// The key getters return references, so a failed lookup needs a string that outlives the call.
const std::string kNoKey;

// A "{x,y}" pair; text that does not parse leaves `fallback`.
engine::Vec2 readPair(const engine::Value& value, engine::Vec2 fallback) {
  const std::string text = value.asString();
  KQUtils::parsePositionString(text.c_str(), fallback.x, fallback.y);
  return fallback;
}

// A null or an empty string counts as a missing key, so a blank field keeps the node's current
// value instead of being converted.
const engine::Value* present(const engine::ValueMap& dict, const char* key) {
  const engine::Value* value = dict.find(key);
  if (!value || value->isNull() || (value->isString() && value->asString().empty())) return nullptr;
  return value;
}

// The entry's "index", or its place in the enumeration when it has none.
int entryIndex(const engine::Value& entry, int place) {
  const engine::Value* index = entry.isMap() ? present(entry.asMap(), "index") : nullptr;
  return index ? index->asInt(place) : place;
}

}  // namespace

KQNodePList::~KQNodePList() = default;

// Only keys that hold a value change the node. The order matters: "position" is set before
// "newAnchorPoint" shifts it, and that shift uses the size the node has before "contentSize" is
// applied.
void KQNodePList::setAttributesFromDict(engine::Node* node, const engine::ValueMap& dict) {
  if (!node) return;
  if (const engine::Value* v = present(dict, "position")) node->setPosition(readPair(*v, node->getPosition()));
  if (const engine::Value* v = present(dict, "scale")) node->setScale(v->asFloat(node->getScale()));
  if (const engine::Value* v = present(dict, "anchorPoint")) node->setAnchorPoint(readPair(*v, node->getAnchorPoint()));
  if (const engine::Value* v = present(dict, "newAnchorPoint")) {
    // The stored position is the centre's: keep the node where it was on screen.
    const engine::Vec2 anchor = readPair(*v, node->getAnchorPoint());
    const engine::Size& size = node->getContentSize();
    node->setAnchorPoint(anchor);
    // At scale 1, a 100 x 40 node stored at (200,100) with the new anchor (0,0) moves to (200 -
    // 50, 100 - 20) = (150,80), the corner of the same rectangle. An anchor of (0.5,0.5) moves
    // nothing.
    node->setPosition(node->getPositionX() - size.width * (0.5f - anchor.x),
                      node->getPositionY() - size.height * (0.5f - anchor.y));
  }
  if (const engine::Value* v = present(dict, "rotation")) node->setRotation(v->asFloat(node->getRotation()));
  if (const engine::Value* v = present(dict, "visible")) {
    // The key can only hide a node; a true value does not show one that is already hidden.
    if (!v->asBool(true)) node->setVisible(false);
  }
  if (const engine::Value* v = present(dict, "contentSize")) {
    const engine::Vec2 size = readPair(*v, {node->getContentSize().width, node->getContentSize().height});
    node->setContentSize({size.x, size.y});
  }
  if (const engine::Value* v = present(dict, "opacity")) {
    if (auto* sprite = dynamic_cast<KQSprite*>(node)) sprite->setOpacity2(static_cast<uint8_t>(v->asInt(255)));
  }
  // Saved after all the attributes are set, so that the remembered values are the layout's and not
  // the ones from before it.
  if (KQBase* kq = KQBase::convertToKQBase(node)) {
    kq->saveCurrentPosition();
    kq->saveCurrentRotate();
    kq->saveCurrentScale();
    kq->saveCurrentZOrder();
  }
}

bool KQNodePList::loadSpriteFromDict(KQSprite* sprite, const engine::ValueMap& dict, bool lazy) {
  const engine::Value* file = present(dict, "filename");
  if (!file) {
    sprite->loadLazySpriteTexture();
  } else if (lazy) {
    sprite->loadLazySpriteTexture();
    sprite->setSpriteFileName(file->asString());
  } else if (!sprite->initWithFile(file->asString())) {
    // A missing picture leaves the placeholder, remembered for a later load.
    sprite->loadLazySpriteTexture();
    sprite->setSpriteFileName(file->asString());
  }
  // Comes after the picture step, so the layout's values are written last and "newAnchorPoint"
  // works from the size the sprite has by then.
  setAttributesFromDict(sprite, dict);
  return true;
}

bool KQNodePList::loadSpritesFromDict(const engine::ValueMap& dict, bool lazy) {
  const engine::Value* subSprites = dict.find("subSprite");
  if (!subSprites || !subSprites->isMap() || subSprites->asMap().empty()) return true;
  const engine::ValueMap& entries = subSprites->asMap();
  const int count = static_cast<int>(entries.size());
  // One slot per entry, filled by index. With three entries indexed 0, 1 and 5, the 5 is refused,
  // slot 2 keeps an empty key and getSubNodeCount still answers 3.
  subKeys_.assign(entries.size(), std::string());
  engine::Node* node = getNodeInstance();
  int place = 0;
  for (const auto& [name, entry] : entries) {
    const int index = entryIndex(entry, place++);
    if (index < 0 || index >= count || !entry.isMap()) {
      engine::logWarning("KQUtils", "%s: %s %d", "loadSpritesFromDict", "sub-sprite index out of range:", index);
      continue;
    }
    KQSprite* sprite = KQSprite::spriteWithoutLoad(nullptr);
    // Children added so far stay on the node here; loadSubNodesFromDict removes them when it sees
    // the false.
    if (!sprite) return false;
    node->addChild(sprite, index, index);
    subKeys_[static_cast<size_t>(index)] = name;
    loadSpriteFromDict(sprite, entry.asMap(), lazy);
  }
  return true;
}

bool KQNodePList::loadRectsFromDict(const engine::ValueMap& dict) {
  rectKeys_.clear();
  rects_.clear();
  const engine::Value* rects = dict.find("rects");
  if (!rects || !rects->isMap() || rects->asMap().empty()) return true;
  const engine::ValueMap& entries = rects->asMap();
  const int count = static_cast<int>(entries.size());
  // rectKeys_ and rects_ must keep the same length, because the getters check an index against
  // rects_ alone and then use it on either. A refused entry leaves an empty key beside a default
  // rectangle.
  rectKeys_.assign(entries.size(), std::string());
  rects_.assign(entries.size(), engine::Rect());
  int place = 0;
  for (const auto& [name, entry] : entries) {
    const int index = entryIndex(entry, place++);
    if (index < 0 || index >= count || !entry.isMap()) {
      engine::logWarning("KQUtils", "%s: %s %d", "loadRectsFromDict", "rectangle index out of range:", index);
      continue;
    }
    const engine::ValueMap& r = entry.asMap();
    engine::Vec2 origin, size;
    if (const engine::Value* v = present(r, "position")) origin = readPair(*v, origin);
    if (const engine::Value* v = present(r, "size")) size = readPair(*v, size);
    rectKeys_[static_cast<size_t>(index)] = name;
    rects_[static_cast<size_t>(index)] = engine::Rect(origin.x, origin.y, size.x, size.y);
  }
  return true;
}

bool KQNodePList::loadSubNodesFromDict(const engine::ValueMap& dict, bool lazy) {
  const bool built = loadSpritesFromDict(dict, lazy);
  // Runs whatever became of the sprites, and clearSubNodes does not touch the rectangles, so they
  // remain readable after a false answer.
  loadRectsFromDict(dict);
  if (!built) clearSubNodes();
  return built;
}

void KQNodePList::clearSubNodes() {
  subKeys_.clear();
  if (engine::Node* node = getNodeInstance()) node->removeAllChildren(true);
  // The menu was a child and has just been removed with the rest; dropping the reference makes the
  // next convertSpriteToMenuItem create and attach a new one.
  menu_ = nullptr;
}

const std::string& KQNodePList::getSubKeyByIndex(int index) const {
  return index >= 0 && index < getSubNodeCount() ? subKeys_[static_cast<size_t>(index)] : kNoKey;
}

const std::string& KQNodePList::getSubKeyByNode(engine::Node* node) const {
  return node ? getSubKeyByIndex(node->getTag()) : kNoKey;
}

// The first match wins when a key occurs twice. The -1 for an unknown key can be passed straight
// on, since the index getters answer it with null or the empty key.
int KQNodePList::getIndexByKey(const std::vector<std::string>& keys, const std::string& key) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == key) return static_cast<int>(i);
  }
  return -1;
}

engine::Node* KQNodePList::getSubNodeByIndex(int index) {
  if (index < 0) return nullptr;
  // The menu is itself a child of the node, so a tag match on it does not count as a sub-node and
  // the search goes on among its items.
  if (engine::Node* child = getNodeInstance()->getChildByTag(index); child && child != menu_.get()) return child;
  return menu_ ? menu_->getChildByTag(index) : nullptr;
}

KQSprite* KQNodePList::getSubSpriteByIndex(int index) { return dynamic_cast<KQSprite*>(getSubNodeByIndex(index)); }
engine::Node* KQNodePList::getSubNodeByKey(const std::string& key) { return getSubNodeByIndex(getSubNodeIndexByKey(key)); }
KQSprite* KQNodePList::getSubSpriteByKey(const std::string& key) { return getSubSpriteByIndex(getSubNodeIndexByKey(key)); }

void KQNodePList::setSubNode(int index, engine::Node* node) {
  if (index < 0) return;
  engine::Node* owner = getNodeInstance();
  if (engine::Node* present = owner->getChildByTag(index); present && present != menu_.get()) {
    present->removeFromParent(true);
  }
  // A null node only empties the place: the key stays in subKeys_ and the other indices do not
  // shift.
  if (node) owner->addChild(node, index, index);
}

void KQNodePList::setSubNode(const std::string& key, engine::Node* node) {
  const int index = getSubNodeIndexByKey(key);
  if (index < 0) addSubNode(key, node);
  else setSubNode(index, node);
}

void KQNodePList::addSubNode(const std::string& key, engine::Node* node) {
  // The key is stored even for a null node, which reserves the index for a later setSubNode. With
  // three keys present the new one gets index 3.
  subKeys_.push_back(key);
  const int index = getSubNodeCount() - 1;
  if (node) getNodeInstance()->addChild(node, index, index);
}

void KQNodePList::convertSpriteToMenuItem(const std::string& key, bool withSelected, bool withDisabled,
                                          const engine::MenuItem::Callback& handler, int touchPriority) {
  KQSprite* sprite = getSubSpriteByKey(key);
  if (!sprite) return;
  // The other pictures are found by name: "ok.png" gives "ok_selected.png" and "ok_disabled.png".
  // An empty name stands for a state that was not asked for.
  const std::string normal = sprite->getSpriteFileName();
  const std::string selected = withSelected ? KQUtils::replaced(normal, ".png", "_selected.png") : std::string();
  const std::string disabled = withDisabled ? KQUtils::replaced(normal, ".png", "_disabled.png") : std::string();
  if (!menu_) {
    menu_ = engine::Menu::create();
    if (!menu_) return;
    // Puts the menu's origin on the node's origin, so that an item can take over the sprite's
    // position unchanged. The touch priority is set only here; later conversions share this menu,
    // and their touchPriority has no effect.
    menu_->ignoreAnchorPointForPosition(false);
    menu_->setAnchorPoint({0, 0});
    menu_->setPosition(0, 0);
    menu_->setTouchPriority(touchPriority);
    getNodeInstance()->addChild(menu_.get());
  }
  engine::MenuItemImage* item = engine::MenuItemImage::create(normal, selected, disabled, handler);
  // The sprite is still in place at this point, so a failed item leaves it as it was.
  if (!item) return;
  item->setScale(sprite->getScaleX(), sprite->getScaleY());
  item->setRotation(sprite->getRotation());
  item->setAnchorPoint(sprite->getAnchorPoint());
  item->setPosition(sprite->getPosition());
  // Read before the removal below, which may destroy the sprite. Its key stays, so the same key
  // now leads to the menu item through the tag.
  const int zOrder = sprite->getZOrder(), tag = sprite->getTag();
  setSubNode(tag, nullptr);
  menu_->addChild(item, zOrder, tag);
}

void KQNodePList::loadVisibleSpriteTexture(bool async) {
  for (int i = 0; i < getSubNodeCount(); ++i) {
    // Null for empty places and for nodes that are not a KQSprite, such as converted menu items.
    KQSprite* sprite = getSubSpriteByIndex(i);
    if (sprite && sprite->isVisible()) sprite->loadSpriteTexture(async);
  }
}

const engine::Rect* KQNodePList::getRectByIndex(int index) const {
  // The pointer leads into rects_ and is valid only until loadRectsFromDict runs again.
  return index >= 0 && index < getRectsCount() ? &rects_[static_cast<size_t>(index)] : nullptr;
}

const std::string& KQNodePList::getRectKeyByIndex(int index) const {
  return index >= 0 && index < getRectsCount() ? rectKeys_[static_cast<size_t>(index)] : kNoKey;
}
