// KQNodePList: fills a node from a property-list layout — the node's own
// attributes, a flat set of named sub-sprites (index = tag = z-order) and a
// set of named rectangles — and finds them again by name. A mix-in: the
// owner says which node it fills through getNodeInstance.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/input/Touch.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Node.h"

class KQSprite;

class KQNodePList {
 public:
  virtual ~KQNodePList();
  virtual engine::Node* getNodeInstance() = 0;
  // Loads the picture of every visible sub-sprite that is still lazy.
  virtual void loadVisibleSpriteTexture(bool async);

  static void setAttributesFromDict(engine::Node* node, const engine::ValueMap& dict);
  static bool loadSpriteFromDict(KQSprite* sprite, const engine::ValueMap& dict, bool lazy);
  bool loadSpritesFromDict(const engine::ValueMap& dict, bool lazy);
  bool loadRectsFromDict(const engine::ValueMap& dict);
  // The sub-sprites, then the rectangles; when the sub-sprites cannot be
  // built, the filled node is emptied again and the answer is false.
  bool loadSubNodesFromDict(const engine::ValueMap& dict, bool lazy);

  int getSubNodeCount() const { return static_cast<int>(subKeys_.size()); }
  const std::string& getSubKeyByIndex(int index) const;
  const std::string& getSubKeyByTag(int tag) const { return getSubKeyByIndex(tag); }
  const std::string& getSubKeyByNode(engine::Node* node) const;
  static int getIndexByKey(const std::vector<std::string>& keys, const std::string& key);
  int getSubNodeIndexByKey(const std::string& key) const { return getIndexByKey(subKeys_, key); }
  engine::Node* getSubNodeByIndex(int index);
  KQSprite* getSubSpriteByIndex(int index);
  engine::Node* getSubNodeByKey(const std::string& key);
  KQSprite* getSubSpriteByKey(const std::string& key);
  void setSubNode(int index, engine::Node* node);
  void setSubNode(const std::string& key, engine::Node* node);
  void addSubNode(const std::string& key, engine::Node* node);

  // Makes the sub-sprite a click-able, swallowing button with pressed-picture suffixes.
  template <class U>
  void setSubSpriteOnClick(const std::string& key, U* target, void (U::*handler)(engine::Node*, const engine::Touch&),
                           int touchPriority, const char* marker, const char* name);
  // Replaces the sub-sprite by an image menu item ("_selected" / "_disabled"
  // pictures beside its own) in the layout's menu, created on first use.
  void convertSpriteToMenuItem(const std::string& key, bool withSelected, bool withDisabled,
                               const engine::MenuItem::Callback& handler, int touchPriority);
  engine::Menu* getMenu() const { return menu_.get(); }

  int getRectsCount() const { return static_cast<int>(rects_.size()); }
  const engine::Rect* getRectByIndex(int index) const;
  int getRectIndexByKey(const std::string& key) const { return getIndexByKey(rectKeys_, key); }
  const engine::Rect* getRectByKey(const std::string& key) const { return getRectByIndex(getRectIndexByKey(key)); }
  const std::string& getRectKeyByIndex(int index) const;

 protected:
  void clearSubNodes();

 private:
  std::vector<std::string> subKeys_;
  std::vector<std::string> rectKeys_;
  std::vector<engine::Rect> rects_;
  engine::RefPtr<engine::Menu> menu_;
};

#include "toolkit/KQSprite.h"

template <class U>
void KQNodePList::setSubSpriteOnClick(const std::string& key, U* target,
                                      void (U::*handler)(engine::Node*, const engine::Touch&), int touchPriority,
                                      const char* marker, const char* name) {
  KQSprite* sprite = getSubSpriteByKey(key);
  if (!sprite) return;
  sprite->setOnClick(target, handler);
  sprite->touchPriority = touchPriority;
  sprite->swallowTouches = true;
  sprite->setSelectedSpriteSuffix(marker, name, false);
}
