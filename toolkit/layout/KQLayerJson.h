// KQLayerJson: a touchable layer built from a JSON UI layout file: images,
// buttons, panels, labels, scroll strips and skeletons become nodes under it,
// each registered under its "name" so the scene that loads the layout finds
// and wires them; the file's timeline animations become KQJsonAnimations.
// The layer owns its tree and its animations. Engine thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "toolkit/KQLayer.h"
#include "toolkit/layout/KQJsonAnimation.h"
#include "toolkit/layout/TNJson.h"

namespace engine {
class BitmapLabel;
class TextLabel;
}  // namespace engine
class KQButton;
class KQSkeletonAnimation;
class KQScrollLayer;
class KQSprite;

// A widget's kind, from its "classname" (compared exactly).
enum JsonNodeType {
  JSON_NODE_NONE = 0,
  JSON_NODE_PANEL = 1,
  JSON_NODE_IMAGE_VIEW = 2,
  JSON_NODE_BUTTON = 3,
  JSON_NODE_LABEL = 4,
  JSON_NODE_SKELETON_VIEW = 5,
  JSON_NODE_LABEL_BMFONT = 6,
  JSON_NODE_SCROLL_VIEW = 7,
  JSON_NODE_LIST_VIEW = 8,
  JSON_NODE_PAGE_VIEW = 9,
};

class KQLayerJson : public KQLayer {
 public:
  // An empty layer when the file cannot be read or parsed; null only when
  // the layer itself cannot be initialised.
  static KQLayerJson* create(const std::string& file);

  // The empty node of a kind (null for JSON_NODE_NONE); derived layouts may
  // make their own classes. Skeleton kinds take the two files; scroll kinds
  // are horizontal when `horizontal` is set.
  virtual engine::Node* createJsonNodeByType(JsonNodeType type, const std::string& skeletonFile,
                                             const std::string& atlasFile, bool horizontal);
  // Builds the tree from the file; false only when the layer cannot be initialised.
  virtual bool initFromJsonFile(const std::string& file);

  static JsonNodeType getJsonNodeType(tn::Json* widget);
  // The "path" member of the object under `key`, or null.
  static const char* getJsonOptionsPath(tn::Json* options, const char* key);

  // ---- Registered nodes (keys compared exactly) --------------------------------------
  int getSubNodeCount() const { return static_cast<int>(subKeys_.size()); }
  int getSubNodeIndexByKey(const std::string& key) const;
  engine::Node* getSubNodeByIndex(int index) const;
  engine::Node* getSubNodeByKey(const std::string& key) const { return getSubNodeByIndex(getSubNodeIndexByKey(key)); }
  // "" for an index out of range.
  std::string getSubKeyByIndex(int index) const;
  // The key registered with the node, or null.
  const std::string* getSubKeyByNode(const engine::Node* node) const;
  KQSprite* getSubSpriteByKey(const std::string& key) const;
  KQLayer* getSubLayerByKey(const std::string& key) const;
  KQButton* getSubButtonByKey(const std::string& key) const;
  engine::TextLabel* getSubLabelByKey(const std::string& key) const;
  KQSkeletonAnimation* getSubSkeletonByKey(const std::string& key) const;
  engine::BitmapLabel* getSubLabelBMFontByKey(const std::string& key) const;
  KQScrollLayer* getSubScrollLayerByKey(const std::string& key) const;

  // Installs the click handler of the node's KQBase; effect 0 switches the
  // press effect off, 1 to the default, anything else leaves it.
  template <class U>
  void setSubNodeOnClick(const std::string& key, U* target, void (U::*handler)(engine::Node*, const engine::Touch&),
                         int effect, int touchPriority, bool swallow) {
    KQBase* kq = KQBase::convertToKQBase(getSubNodeByKey(key));
    if (!kq) return;
    kq->setOnClick(target, handler);
    configureClick(*kq, effect, touchPriority, swallow);
  }
  // Puts `node` where the key's node is (same parent, z-order, tag and, with
  // `copyTransform`, position, scale and rotation) and registers it instead.
  void replaceSubNode(const std::string& key, engine::Node* node, bool copyTransform);
  void removeSubNode(const std::string& key, bool cleanup);
  // Registers a pair without adding the node to the tree.
  void addSubNode(const std::string& key, engine::Node* node);
  const std::string& getJsonFileName() const { return jsonFileName_; }
  bool isTexturesFromAtlas() const { return texturesFromAtlas_; }

  // ---- Timeline animations (unknown names do nothing, queries answer false or 0) -------
  void readAllJsonAnimation(tn::Json* animation);
  void readJsonAnimation(tn::Json* animation);
  // One node's action (null without frames); `longest` grows to its time.
  engine::Action* readJsonNodeAnimation(engine::Node* node, tn::Json* entry, bool loop, float unitTime,
                                        float& longest);
  engine::FiniteTimeAction* readJsonNodeAnimationFrame(engine::Node* node, tn::Json* frame, float duration);
  void playAnimation(const std::string& name, bool stopAllFirst);
  void playAllAnimation(bool stopAllFirst);
  void stopAnimation(const std::string& name);
  void stopAllAnimation();
  bool isAnimationPlaying(const std::string& name) const;
  bool isAnimationLoop(const std::string& name) const;
  float getAnimationDuration(const std::string& name) const;

 protected:
  ~KQLayerJson() override;

 private:
  static void configureClick(KQBase& kq, int effect, int touchPriority, bool swallow);
  KQJsonAnimation* findAnimation(const std::string& name) const;

  // Reading (KQLayerJsonNodes.cpp). `origin` is the parent's anchor point in
  // its own space: layout positions are relative to it, and a node is placed
  // there before its children are read (a scroll strip takes its window from
  // where it stands once its children are in).
  engine::Node* readJsonNode(tn::Json* widget, engine::Node* node, engine::Vec2 origin);
  engine::Node* createJsonNode(tn::Json* widget, engine::Vec2 origin);
  engine::Node* readJsonNodeOptions(tn::Json* widget, engine::Node* node, engine::Vec2 origin);
  void loadImage(KQSprite* sprite, const char* path);
  void readImageOptions(KQSprite* sprite, tn::Json* options);
  void readButtonOptions(KQButton* button, tn::Json* options);
  engine::Node* readSkeletonOptions(tn::Json* options);
  void loadAtlases(tn::Json* root);
  // Lowers a vertical list's items so the first one's top meets the list's top.
  static void alignListTop(const std::vector<engine::Node*>& items, float listHeight);

  std::vector<std::string> subKeys_;
  // The tree owns the nodes; a node removed from it reads as null here.
  std::vector<engine::WeakRef<engine::Node>> subNodes_;
  bool texturesFromAtlas_ = false;
  std::map<std::string, std::unique_ptr<KQJsonAnimation>> animations_;
  std::string jsonFileName_;
  // Only while a file is read: the first skeleton node of each skeleton file.
  std::map<std::string, engine::RefPtr<KQSkeletonAnimation>> skeletonTable_;
};
