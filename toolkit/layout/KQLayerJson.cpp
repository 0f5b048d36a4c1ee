/*
 * Builds a layer from a JSON layout and keeps a registry of its named nodes. Loading reads the
 * file, registers its atlases, walks the widget tree and then reads the animations, all from one
 * parsed document that is disposed of at the end. The registry is two parallel lists of keys and
 * nodes, which the lookups search from the front and the replace, remove and add methods keep in
 * step. The registry holds its own references, so a node can outlive its place in the tree.
 */
#include "toolkit/layout/KQLayerJson.h"

#include <cjson/cJSON.h>

#include "engine/base/Log.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/BitmapLabel.h"
#include "engine/text/TextLabel.h"
#include "toolkit/KQButton.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/skeleton/KQSkeletonAnimation.h"
#include "toolkit/widgets/KQScrollLayer.h"

KQLayerJson* KQLayerJson::create(const std::string& file) {
  return engine::createWith<KQLayerJson>([&](KQLayerJson& layer) { return layer.initFromJsonFile(file); });
}

KQLayerJson::~KQLayerJson() = default;

void KQLayerJson::loadAtlases(tn::Json* root) {
  tn::Json* textures = tn::Json_getItem(root, "textures");
  tn::Json* pictures = tn::Json_getItem(root, "texturesPng");
  const int count = tn::Json_getSize(textures);
  // The lists are matched by position, so with different lengths no pair can be relied on and none
  // is loaded.
  if (count == 0 || tn::Json_getSize(pictures) != count) return;
  texturesFromAtlas_ = true;
  const std::string folder = KQUtils::getFilePath(jsonFileName_);
  for (int i = 0; i < count; ++i) {
    // An entry that is not a string gives null, and then only this pair is skipped. The folder is
    // put in front without a separator, so it must be empty or end in one.
    const char* atlas = cJSON_GetStringValue(tn::Json_getItemAt(textures, i));
    const char* picture = cJSON_GetStringValue(tn::Json_getItemAt(pictures, i));
    if (!atlas || !picture) continue;
    if (!engine::SpriteFrameCache::shared().addSpriteFramesWithFile(folder + atlas, folder + picture)) {
      engine::logWarning("KQUtils", "%s: %s", "initFromJsonFile", (folder + atlas).c_str());
    }
  }
}

bool KQLayerJson::initFromJsonFile(const std::string& file) {
  if (!KQLayer::init()) return false;
  // Layout coordinates are anchor-relative: the layer honours its anchor.
  ignoreAnchorPointForPosition(false);
  jsonFileName_ = file;
  // Children and registry are emptied before the file is read, so a second load starts clean, and
  // a failed one leaves an empty layer.
  removeAllChildren(true);
  subKeys_.clear();
  subNodes_.clear();

  std::string text;
  if (!tn::_Util_readFile(file, text)) {
    engine::logWarning("KQUtils", "%s: %s", "initFromJsonFile cannot read", file.c_str());
    // An unreadable or malformed file still counts as success, so the caller gets a layer without
    // content. The log, not the result, tells whether the layout was loaded.
    return true;
  }
  tn::Json* root = tn::Json_create(std::string_view(text));
  if (!root) {
    // The error position is a pointer into the text, which the subtraction turns into an offset:
    // 12 bytes past the start is logged as 12.
    const char* at = tn::Json_getError();
    engine::logWarning("KQUtils", "%s: %s %d", ("initFromJsonFile " + file).c_str(), "malformed JSON at offset",
                       at ? static_cast<int>(at - text.c_str()) : 0);
    return true;
  }
  // Atlases come before the tree so that their frames are in the cache when the nodes are built.
  loadAtlases(root);
  skeletonTable_.clear();
  tn::Json* tree = tn::Json_getItem(root, "widgetTree");
  if (cJSON_IsObject(tree)) readJsonNode(tree, this, engine::Vec2());
  readAllJsonAnimation(tn::Json_getItem(root, "animation"));
  // Nothing may use the tree pointer or other parts of the document after this.
  tn::Json_dispose(root);
  // The table serves a single load: emptied before the tree is read and again here, it carries
  // nothing into the next one.
  skeletonTable_.clear();
  return true;
}

// ---- Registered nodes ----------------------------------------------------------------

int KQLayerJson::getSubNodeIndexByKey(const std::string& key) const {
  // With duplicate keys the first one registered wins.
  for (size_t i = 0; i < subKeys_.size(); ++i) {
    if (subKeys_[i] == key) return static_cast<int>(i);
  }
  return -1;
}

engine::Node* KQLayerJson::getSubNodeByIndex(int index) const {
  // The result -1 of a failed key lookup can be passed in directly and gives null.
  if (index < 0 || index >= getSubNodeCount()) return nullptr;
  return subNodes_[static_cast<size_t>(index)].get();
}

std::string KQLayerJson::getSubKeyByIndex(int index) const {
  if (index < 0 || index >= getSubNodeCount()) return "";
  return subKeys_[static_cast<size_t>(index)];
}

const std::string* KQLayerJson::getSubKeyByNode(const engine::Node* node) const {
  if (!node) return nullptr;
  for (size_t i = 0; i < subNodes_.size(); ++i) {
    // The pointer leads into the key list, so it is valid only until a node is added or removed or
    // the layout is reloaded. Copy the string to keep it.
    if (subNodes_[i].get() == node) return &subKeys_[i];
  }
  return nullptr;
}

KQSprite* KQLayerJson::getSubSpriteByKey(const std::string& key) const {
  // The cast makes the typed getters return null for a node of another type as well as for an
  // unknown key, so callers cannot tell the two apart.
  return dynamic_cast<KQSprite*>(getSubNodeByKey(key));
}
KQLayer* KQLayerJson::getSubLayerByKey(const std::string& key) const {
  return dynamic_cast<KQLayer*>(getSubNodeByKey(key));
}
KQButton* KQLayerJson::getSubButtonByKey(const std::string& key) const {
  return dynamic_cast<KQButton*>(getSubNodeByKey(key));
}
engine::TextLabel* KQLayerJson::getSubLabelByKey(const std::string& key) const {
  return dynamic_cast<engine::TextLabel*>(getSubNodeByKey(key));
}
KQSkeletonAnimation* KQLayerJson::getSubSkeletonByKey(const std::string& key) const {
  return dynamic_cast<KQSkeletonAnimation*>(getSubNodeByKey(key));
}
engine::BitmapLabel* KQLayerJson::getSubLabelBMFontByKey(const std::string& key) const {
  return dynamic_cast<engine::BitmapLabel*>(getSubNodeByKey(key));
}
KQScrollLayer* KQLayerJson::getSubScrollLayerByKey(const std::string& key) const {
  return dynamic_cast<KQScrollLayer*>(getSubNodeByKey(key));
}

void KQLayerJson::configureClick(KQBase& kq, int effect, int touchPriority, bool swallow) {
  // Any effect other than 0 or 1 leaves the button's present effect as it is; priority and
  // swallowing are set in every case.
  if (effect == 0) kq.noClickMoveEffect();
  else if (effect == 1) kq.defaultClickMoveEffect();
  kq.setNewTouchPriority(touchPriority);
  kq.swallowTouches = swallow;
}

void KQLayerJson::replaceSubNode(const std::string& key, engine::Node* node, bool copyTransform) {
  const int index = getSubNodeIndexByKey(key);
  if (index < 0 || !node) return;
  // This reference keeps the old node alive while it leaves its parent and its registry slot.
  engine::RefPtr<engine::Node> old = subNodes_[static_cast<size_t>(index)].get();
  // Replacing a node with itself must end here, as the steps below would remove it from its
  // parent.
  if (old == node) return;
  if (old) {
    // Only position, scale and rotation are carried over; anchor, visibility and the rest stay as
    // the new node has them.
    if (copyTransform) {
      node->setPosition(old->getPosition());
      node->setScale(old->getScaleX(), old->getScaleY());
      node->setRotation(old->getRotation());
    }
    if (engine::Node* parent = old->getParent()) {
      // The new node takes over z-order and tag, so sorting and lookup by tag still work. An old
      // node without a parent is exchanged in the registry only.
      parent->addChild(node, old->getZOrder(), old->getTag());
      old->removeFromParent(true);
    }
  }
  subNodes_[static_cast<size_t>(index)] = node;
}

void KQLayerJson::removeSubNode(const std::string& key, bool cleanup) {
  const int index = getSubNodeIndexByKey(key);
  if (index < 0) return;
  if (engine::Node* node = subNodes_[static_cast<size_t>(index)].get()) node->removeFromParent(cleanup);
  // Both lists lose the same index, and later entries move down: after removing b from a, b, c,
  // the node c has index 1 instead of 2.
  subKeys_.erase(subKeys_.begin() + index);
  subNodes_.erase(subNodes_.begin() + index);
}

void KQLayerJson::addSubNode(const std::string& key, engine::Node* node) {
  // Registers the node without adding it as a child, and does not check whether the key is already
  // in use.
  subKeys_.push_back(key);
  subNodes_.emplace_back(node);
}
