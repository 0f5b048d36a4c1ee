// Reading widgets into nodes: KQLayerJson's node creation and option rules.
#include <cjson/cJSON.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/text/BitmapLabel.h"
#include "engine/text/TextLabel.h"
#include "toolkit/KQButton.h"
#include "toolkit/KQSprite.h"
#include "toolkit/layout/KQLayerJson.h"
#include "toolkit/layout/KQSkeletonDataCache.h"
#include "toolkit/skeleton/KQSkeletonAnimation.h"
#include "toolkit/widgets/KQHScrollLayer.h"
#include "toolkit/widgets/KQVScrollLayer.h"

using tn::Json;
using tn::Json_getBool;
using tn::Json_getFloat;
using tn::Json_getInt;
using tn::Json_getItem;
using tn::Json_getString;

namespace {

// Any font name finds the one face the game ships with.
constexpr const char* DEFAULT_FONT = "Arial";

// These kinds share KQScrollLayer as their base. They differ in two places: a vertical list is
// aligned by alignListTop, and a page view sets pageMode.
bool isScrollKind(JsonNodeType type) {
  return type == JSON_NODE_SCROLL_VIEW || type == JSON_NODE_LIST_VIEW || type == JSON_NODE_PAGE_VIEW;
}

// Clamped before the cast, which would otherwise wrap: 300 gives 255, not 44, and -5 gives 0, not
// 251. A missing key gives 255.
uint8_t byteOf(Json* options, const char* key) {
  return static_cast<uint8_t>(std::clamp(Json_getInt(options, key, 255), 0, 255));
}

// A channel that is absent counts as 255, so a widget without colours is white.
engine::Color3B colorOf(Json* options, const char* r, const char* g, const char* b) {
  return {byteOf(options, r), byteOf(options, g), byteOf(options, b)};
}

// A missing key means 1. The clamp keeps the cast within 0 to 2 whatever number the file holds.
template <class Enum>
Enum alignmentOf(Json* options, const char* key) {
  return static_cast<Enum>(std::clamp(Json_getInt(options, key, 1), 0, 2));
}

void readLabelOptions(engine::TextLabel* label, Json* options, bool flipX, bool flipY) {
  const float areaWidth = Json_getFloat(options, "areaWidth", 0);
  const float areaHeight = Json_getFloat(options, "areaHeight", 0);
  // The area counts only when both sides are set: 200 by 0 is treated like no area at all.
  const engine::Size area = areaWidth != 0 && areaHeight != 0 ? engine::Size(areaWidth, areaHeight) : engine::Size();
  // Font and text fall back to what the label already has, and the font then to DEFAULT_FONT if
  // the label has none.
  const char* font = Json_getString(options, "fontName", nullptr);
  const char* text = Json_getString(options, "text", nullptr);
  // All text settings at once: the label lays out and rasterises once.
  const std::string fontName = font ? font : label->getFontName().empty() ? DEFAULT_FONT : label->getFontName();
  label->initWithString(text ? text : label->getString(), fontName,
                        Json_getFloat(options, "fontSize", 20), area,
                        alignmentOf<engine::TextHAlignment>(options, "hAlignment"),
                        alignmentOf<engine::TextVAlignment>(options, "vAlignment"));
  label->setColor(colorOf(options, "colorR", "colorG", "colorB"));
  label->setOpacity(byteOf(options, "opacity"));
  label->setFlipX(flipX);
  label->setFlipY(flipY);
}

void readBitmapLabelOptions(engine::BitmapLabel* label, Json* options, bool ignoreSize, engine::Size size) {
  label->setColor(colorOf(options, "colorR", "colorG", "colorB"));
  label->setOpacity(byteOf(options, "opacity"));
  if (const char* font = KQLayerJson::getJsonOptionsPath(options, "fileNameData")) label->setFntFile(font);
  if (const char* text = Json_getString(options, "text", nullptr)) label->setString(text);
  // Set after the font and the text, so that neither of them can replace the size from the layout.
  if (!ignoreSize) label->setContentSize(size);
}

}  // namespace

// The position in NAMES plus one is the enum value: "Button" stands at index 2 and gives
// JSON_NODE_BUTTON, 3. A new kind must therefore go into both lists at the same place. An unknown
// name gives JSON_NODE_NONE, and createJsonNode then skips the widget with its children.
JsonNodeType KQLayerJson::getJsonNodeType(Json* widget) {
  static constexpr const char* NAMES[] = {"Panel", "ImageView", "Button", "Label", "TNSpineView",
                                         "LabelBMFont", "ScrollView", "ListView", "PageView"};
  const char* name = Json_getString(widget, "classname", nullptr);
  if (!name) return JSON_NODE_NONE;
  for (size_t i = 0; i < std::size(NAMES); ++i) {
    if (std::strcmp(name, NAMES[i]) == 0) return static_cast<JsonNodeType>(i + 1);
  }
  return JSON_NODE_NONE;
}

const char* KQLayerJson::getJsonOptionsPath(Json* options, const char* key) {
  return Json_getString(Json_getItem(options, key), "path", nullptr);
}

engine::Node* KQLayerJson::createJsonNodeByType(JsonNodeType type, const std::string& skeletonFile,
                                                const std::string& atlasFile, bool horizontal) {
  switch (type) {
    case JSON_NODE_PANEL: {
      KQLayer* panel = KQLayer::create();
      // Makes the position refer to the panel's anchor point, which is how layout positions are
      // meant; the scroll strips below need the same.
      if (panel) panel->ignoreAnchorPointForPosition(false);
      return panel;
    }
    case JSON_NODE_IMAGE_VIEW:
      return KQSprite::create();
    case JSON_NODE_BUTTON:
      return KQButton::create();
    case JSON_NODE_LABEL:
      // Empty and not yet laid out: its options set everything in one step.
      return engine::createDefault<engine::TextLabel>();
    case JSON_NODE_LABEL_BMFONT:
      return engine::BitmapLabel::create();
    case JSON_NODE_SKELETON_VIEW: {
      // The cheapest source comes first: data already in the shared cache, then a clone of the
      // first node made from this file, and only then a load from disk. Both lookups go by
      // skeletonFile alone, so atlasFile matters only for the load.
      if (KQSkeletonData* cached = KQSkeletonDataCache::getInstance()->getSkeletonData(skeletonFile)) {
        return KQSkeletonAnimation::createWithData(cached);
      }
      const auto first = skeletonTable_.find(skeletonFile);
      if (first != skeletonTable_.end()) return first->second->cloneWithSkeletonData(false, false);
      KQSkeletonAnimation* node = KQSkeletonAnimation::createWithFile(skeletonFile, atlasFile, 1.0f);
      if (node) skeletonTable_.emplace(skeletonFile, node);
      return node;
    }
    case JSON_NODE_SCROLL_VIEW:
    case JSON_NODE_LIST_VIEW:
    case JSON_NODE_PAGE_VIEW: {
      KQScrollLayer* strip = horizontal ? static_cast<KQScrollLayer*>(KQHScrollLayer::create())
                                        : static_cast<KQScrollLayer*>(KQVScrollLayer::create());
      if (strip) strip->ignoreAnchorPointForPosition(false);
      return strip;
    }
    default:
      engine::logWarning("KQUtils", "%s: %s %d", "createJsonNodeByType", "no node of kind", static_cast<int>(type));
      return nullptr;
  }
}

// Entry point for each child widget; readJsonNode calls it back for the next level, so the tree is
// built depth first.
engine::Node* KQLayerJson::createJsonNode(Json* widget, engine::Vec2 origin) {
  const JsonNodeType type = getJsonNodeType(widget);
  if (type == JSON_NODE_NONE) return nullptr;
  // Skeletons and scroll strips are made by their options.
  if (type == JSON_NODE_SKELETON_VIEW || isScrollKind(type)) return readJsonNode(widget, nullptr, origin);
  engine::Node* node = createJsonNodeByType(type, "", "", false);
  return node ? readJsonNode(widget, node, origin) : nullptr;
}

// The options come first because they fix the size and anchor that the children's origin is made
// from. They may also supply the node itself, so callers must use the returned pointer, not the
// one they passed in.
engine::Node* KQLayerJson::readJsonNode(Json* widget, engine::Node* node, engine::Vec2 origin) {
  node = readJsonNodeOptions(widget, node, origin);
  if (!node) return nullptr;
  Json* children = Json_getItem(widget, "children");
  const engine::Size size = node->getContentSize();
  const engine::Vec2 anchor = node->getAnchorPoint();
  // A 200 by 100 node anchored at 0.5, 0.5 gives the origin (100, 50), so a child with "x" -30
  // lands at x 70.
  const engine::Vec2 childOrigin{size.width * anchor.x, size.height * anchor.y};
  std::vector<engine::Node*> added;
  for (int i = 0; i < tn::Json_getSize(children); ++i) {
    engine::Node* child = createJsonNode(tn::Json_getItemAt(children, i), childOrigin);
    if (!child) continue;
    // The child's own subtree is complete by now, and its z-order was set with its options.
    node->addChild(child);
    added.push_back(child);
  }
  const JsonNodeType type = getJsonNodeType(widget);
  if (auto* strip = dynamic_cast<KQScrollLayer*>(node); strip && isScrollKind(type)) {
    // The items must be in their final places before initWithSubNodes takes them over, so the list
    // is aligned first. The clip flag passed on is the one "editorClipAble" set.
    if (type == JSON_NODE_LIST_VIEW && !strip->isHScrollbox()) alignListTop(added, size.height);
    strip->initWithSubNodes(strip->isClipAreaEnabled());
  }
  return node;
}

// With a list 300 high and a first item 40 high at y 380, anchored in its middle, the top is 400
// and the excess 100. Every item drops by 100, which keeps the spacing, and the first one's top is
// then 300. Items that already start at or below the top stay where they are.
void KQLayerJson::alignListTop(const std::vector<engine::Node*>& items, float listHeight) {
  if (items.empty()) return;
  const engine::Node* first = items.front();
  const float top = first->getPositionY() + first->getContentSize().height * (1 - first->getAnchorPoint().y);
  const float excess = top - listHeight;
  if (excess <= 0) return;
  // The first item's top edge goes on the list's top edge.
  for (engine::Node* item : items) {
    item->setPositionY(item->getPositionY() - excess);
    // readJsonNodeOptions saved the position before this shift, so it has to be saved again, or
    // the item would remember the old place.
    if (KQBase* kq = KQBase::convertToKQBase(item)) kq->saveCurrentPosition();
  }
}

// texturesFromAtlas_ decides whether the path names a picture file or a sprite frame. Without a
// path, or when the frame is not in the cache, the sprite is kept without a new picture.
void KQLayerJson::loadImage(KQSprite* sprite, const char* path) {
  if (!path) return;
  if (!texturesFromAtlas_) {
    sprite->loadSpriteTexture(path, false);
    return;
  }
  if (engine::SpriteFrameCache::shared().getSpriteFrameByName(path)) {
    sprite->initWithSpriteFrameName(path);
  } else {
    engine::logWarning("KQUtils", "%s: %s", "no sprite frame", path);
  }
}

// Runs after the picture is loaded, so that "width" and "height" have the last word on the size.
// They count only when "ignoreSize" is false; by default the size is left alone.
void KQLayerJson::readImageOptions(KQSprite* sprite, Json* options) {
  sprite->setColor2(colorOf(options, "colorR", "colorG", "colorB"));
  sprite->setOpacity2(byteOf(options, "opacity"));
  sprite->swallowTouches = true;
  sprite->setFlipX(Json_getBool(options, "flipX", false));
  sprite->setFlipY(Json_getBool(options, "flipY", false));
  if (!Json_getBool(options, "ignoreSize", true)) {
    sprite->setContentSize({Json_getFloat(options, "width", 0), Json_getFloat(options, "height", 0)});
  }
}

// Only the normal picture is loaded here; the pressed and disabled ones are just handed over as
// file names.
void KQLayerJson::readButtonOptions(KQButton* button, Json* options) {
  if (const char* normal = getJsonOptionsPath(options, "normalData")) {
    button->setNormalFileName(normal);
    loadImage(button, normal);
  }
  if (const char* pressed = getJsonOptionsPath(options, "pressedData")) {
    button->setSelectedFileName(pressed);
    // A button with its own pressed picture shows the press that way, so the move effect is
    // switched off.
    button->noClickMoveEffect();
  }
  if (const char* disabled = getJsonOptionsPath(options, "disabledData")) button->setDisabledFileName(disabled);
  if (const char* text = Json_getString(options, "text", nullptr)) button->setTitle(text);
  button->setTitleColor(colorOf(options, "textColorR", "textColorG", "textColorB"));
  button->setTitleFontSize(Json_getFloat(options, "fontSize", 20));
  if (const char* font = Json_getString(options, "fontName", nullptr)) button->setTitleFont(font);
  button->clickAble = true;
}

// "customProperty" is a string that holds JSON text of its own, so it is parsed into a second
// tree, which this method must dispose of. Both file names are required; without them the widget
// is logged and dropped.
engine::Node* KQLayerJson::readSkeletonOptions(Json* options) {
  const char* property = Json_getString(options, "customProperty", nullptr);
  Json* custom = property ? tn::Json_create(property) : nullptr;
  const char* skeletonFile = Json_getString(custom, "JsonFile", nullptr);
  const char* atlasFile = Json_getString(custom, "AtlasFile", nullptr);
  KQSkeletonAnimation* node = nullptr;
  if (skeletonFile && atlasFile) {
    // createJsonNodeByType is virtual, so a derived layout may return some other class; the cast
    // then gives null and the widget is skipped.
    node = dynamic_cast<KQSkeletonAnimation*>(
        createJsonNodeByType(JSON_NODE_SKELETON_VIEW, skeletonFile, atlasFile, false));
  }
  if (node) {
    node->noClickMoveEffect();
    if (const char* skin = Json_getString(custom, "Skin", nullptr)) node->setSkin(skin);
    if (const char* animation = Json_getString(custom, "Animation", nullptr)) {
      node->playAnimation(animation, Json_getBool(custom, "AniLoop", false), 0);
    }
  } else {
    engine::logWarning("KQUtils", "%s: %s", "TNSpineView skipped", property ? property : "no customProperty");
  }
  // Disposed of last, because the file, skin and animation names above are read from this tree.
  tn::Json_dispose(custom);
  return node;
}

// First the options of the kind, then those common to all nodes, then saving and registering. node
// is null on entry for skeletons and strips, which are created in the switch. A null result drops
// the widget.
engine::Node* KQLayerJson::readJsonNodeOptions(Json* widget, engine::Node* node, engine::Vec2 origin) {
  const JsonNodeType type = getJsonNodeType(widget);
  Json* options = Json_getItem(widget, "options");
  const char* name = Json_getString(options, "name", "");
  const bool ignoreSize = Json_getBool(options, "ignoreSize", true);
  const engine::Size size{Json_getFloat(options, "width", 0), Json_getFloat(options, "height", 0)};
  const bool isRoot = node == this;
  // The root is this layer: only the panel options apply to it.
  const JsonNodeType kind = isRoot ? JSON_NODE_PANEL : type;

  switch (kind) {
    case JSON_NODE_IMAGE_VIEW:
    case JSON_NODE_BUTTON: {
      auto* sprite = dynamic_cast<KQSprite*>(node);
      if (!sprite) return nullptr;
      // The kind is tested as well as the class, so a derived layout may use a KQButton for an
      // image view and still get the image options.
      if (auto* button = dynamic_cast<KQButton*>(sprite); button && kind == JSON_NODE_BUTTON) {
        readButtonOptions(button, options);
      } else {
        loadImage(sprite, getJsonOptionsPath(options, "fileNameData"));
        sprite->noClickMoveEffect();
      }
      readImageOptions(sprite, options);
      break;
    }
    case JSON_NODE_PANEL: {
      auto* panel = dynamic_cast<KQLayer*>(node);
      if (!panel) return nullptr;
      panel->setContentSize(size);
      if (Json_getBool(options, "clipAble", false)) panel->setClipArea({{0, 0}, size}, false);
      panel->noClickMoveEffect();
      panel->swallowTouches = true;
      break;
    }
    case JSON_NODE_LABEL: {
      auto* label = dynamic_cast<engine::TextLabel*>(node);
      if (!label) return nullptr;
      readLabelOptions(label, options, Json_getBool(options, "flipX", false), Json_getBool(options, "flipY", false));
      break;
    }
    case JSON_NODE_LABEL_BMFONT: {
      auto* label = dynamic_cast<engine::BitmapLabel*>(node);
      if (!label) return nullptr;
      readBitmapLabelOptions(label, options, ignoreSize, size);
      break;
    }
    case JSON_NODE_SKELETON_VIEW:
      node = readSkeletonOptions(options);
      break;
    default:
      if (isScrollKind(kind)) {
        // Only "direction" 1 makes a vertical strip; a missing value counts as 2 and gives a
        // horizontal one.
        auto* strip = dynamic_cast<KQScrollLayer*>(
            createJsonNodeByType(kind, "", "", Json_getInt(options, "direction", 2) != 1));
        if (!strip) return nullptr;
        strip->setContentSize(size);
        // An empty rectangle: the strip clips to its own window once built.
        if (Json_getBool(options, "editorClipAble", false)) strip->setClipArea(engine::Rect(), false);
        if (kind == JSON_NODE_PAGE_VIEW) strip->pageMode = true;
        node = strip;
        break;
      }
      return nullptr;
  }
  if (!node) return nullptr;

  node->setZOrder(Json_getInt(options, "ZOrder", 0));
  // Must be set before readJsonNode goes on to the children, since a strip takes its window from
  // where it stands.
  node->setPosition(origin.x + Json_getFloat(options, "x", 0), origin.y + Json_getFloat(options, "y", 0));
  node->setScaleX(Json_getFloat(options, "scaleX", 1.0f));
  node->setScaleY(Json_getFloat(options, "scaleY", 1.0f));
  node->setAnchorPoint({Json_getFloat(options, "anchorPointX", 0.5f), Json_getFloat(options, "anchorPointY", 0.5f)});
  node->setRotation(Json_getFloat(options, "rotation", 0));
  node->setTag(Json_getInt(options, "tag", 0));
  node->setVisible(Json_getBool(options, "visible", true));
  if (kind == JSON_NODE_SKELETON_VIEW && !ignoreSize) static_cast<KQSkeletonAnimation*>(node)->setTouchAbleSize(size);
  // Saved only after all the setters above, so that the state KQBase remembers is the one from the
  // layout.
  if (KQBase* kq = KQBase::convertToKQBase(node)) {
    kq->saveCurrentPosition();
    kq->saveCurrentRotate();
    kq->saveCurrentScale();
    kq->saveCurrentZOrder();
  }
  // A widget without a name is registered under "". The root is left out, so the layer never
  // appears among its own sub nodes.
  if (!isRoot) addSubNode(name ? name : "", node);
  return node;
}
