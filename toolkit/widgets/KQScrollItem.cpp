/*
 * Wraps scene content in strip items and builds lists of them from picture files. The public list
 * factories turn their input into a vector of file names and hand it to itemsFromFiles, which
 * makes a sprite per name, puts it in a layer if asked, and wraps the result through create.
 * Entries that cannot be made are left out, so a list may be shorter than its input.
 */
#include "toolkit/widgets/KQScrollItem.h"

#include "toolkit/KQLayer.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"

KQScrollItem* KQScrollItem::create(KQBase* content, float width, float height) {
  return engine::createWith<KQScrollItem>([&](KQScrollItem& item) { return item.init(content, width, height); });
}

// The width and height are the room taken in the strip, as given by the caller; they are not
// measured from the content and do not resize it.
bool KQScrollItem::init(KQBase* content, float width, float height) {
  if (!content) return false;
  // A plain pointer, kept valid by node_, which holds a reference to the node of the same content.
  content_ = content;
  node_ = content->nodeInstance();
  this->width = width;
  this->height = height;
  return true;
}

KQScrollItemList KQScrollItem::itemsWithKQBaseArray(const std::vector<KQBase*>& contents, float width, float height) {
  KQScrollItemList items;
  for (KQBase* content : contents) {
    // Null contents are skipped, since create returns null for them.
    if (KQScrollItem* item = create(content, width, height)) items.pushBack(item);
  }
  return items;
}

namespace {

// How an item's picture is loaded: now, later (a placeholder until then), or
// later with the sprite already at the picture's size.
enum class Load { now, lazy, sized };

KQSprite* itemSprite(const std::string& file, int tag, Load load, float x, float y, float scale) {
  KQSprite* sprite = load == Load::now    ? KQSprite::spriteWithFile(file)
                     : load == Load::lazy ? KQSprite::spriteWithoutLoad(file.c_str())
                                          : KQSprite::spriteSizedWithoutLoad(file);
  if (!sprite) return nullptr;
  sprite->setTag(tag);
  sprite->setPosition(x, y);
  sprite->setScale(scale);
  return sprite;
}

// The scale and position apply to the sprite, while width and height go to the item unchanged, so
// a scale of 0.5 does not halve the room it takes.
KQScrollItemList itemsFromFiles(const std::vector<std::string>& files, bool inLayer, Load load, float x, float y,
                                float scale, float width, float height) {
  KQScrollItemList items;
  for (size_t i = 0; i < files.size(); ++i) {
    // The tag is the index in the file list, not in the result: if the second of three pictures is
    // missing, the two items carry tags 0 and 2.
    const int tag = static_cast<int>(i);
    KQSprite* sprite = itemSprite(files[i], tag, load, x, y, scale);
    if (!sprite) continue;  // a missing picture is logged by the factory and skipped
    KQBase* content = sprite;
    // The layer stays at the origin and the sprite keeps x and y inside it. Both carry the same
    // tag, so the file index can be read from either.
    if (inLayer) {
      KQLayer* layer = KQLayer::create();
      if (!layer) continue;
      layer->setPosition(0, 0);
      layer->addChild2(sprite, 0, tag);
      layer->setTag(tag);
      content = layer;
    }
    if (KQScrollItem* item = KQScrollItem::create(content, width, height)) items.pushBack(item);
  }
  return items;
}

Load loadOf(bool lazy) { return lazy ? Load::lazy : Load::now; }

std::vector<std::string> filesOf(const char* const* files, int count) {
  std::vector<std::string> list;
  // A null array or a count of zero or less gives an empty list. A null entry becomes an empty
  // name instead of being dropped, so later files keep their index and with it their tag.
  for (int i = 0; files && i < count; ++i) list.emplace_back(files[i] ? files[i] : "");
  return list;
}

std::vector<std::string> pngFilesIn(const std::string& folder) {
  std::vector<std::string> list;
  KQUtils::getFolderFiles(folder, list, ".png", 1);
  return list;
}

}  // namespace

KQScrollItemList KQScrollItem::itemsSpriteWithFileArray(const char* const* files, int count, bool lazy, float x, float y,
                                                        float scale, float width, float height) {
  return itemsFromFiles(filesOf(files, count), false, loadOf(lazy), x, y, scale, width, height);
}

KQScrollItemList KQScrollItem::itemsSpriteWithFileVector(const std::vector<std::string>& files, bool lazy, float x,
                                                         float y, float scale, float width, float height) {
  return itemsFromFiles(files, false, loadOf(lazy), x, y, scale, width, height);
}

// Takes no lazy flag, because the sized form never loads the picture at this point.
KQScrollItemList KQScrollItem::itemsSizedSpriteWithFileVector(const std::vector<std::string>& files, float x, float y,
                                                              float scale, float width, float height) {
  return itemsFromFiles(files, false, Load::sized, x, y, scale, width, height);
}

// Differs from itemsSpriteWithFileArray in the inLayer argument alone, so the item's content is
// the layer and the sprite is its child.
KQScrollItemList KQScrollItem::itemsLayerWithFileArray(const char* const* files, int count, bool lazy, float x, float y,
                                                       float scale, float width, float height) {
  return itemsFromFiles(filesOf(files, count), true, loadOf(lazy), x, y, scale, width, height);
}

KQScrollItemList KQScrollItem::itemsLayerWithFileVector(const std::vector<std::string>& files, bool lazy, float x,
                                                        float y, float scale, float width, float height) {
  return itemsFromFiles(files, true, loadOf(lazy), x, y, scale, width, height);
}

// The tags follow the order in which getFolderFiles lists the folder, so adding a picture there
// can shift the tags of others.
KQScrollItemList KQScrollItem::itemsSpriteWithFolder(const std::string& folder, bool lazy, float x, float y,
                                                     float scale, float width, float height) {
  return itemsFromFiles(pngFilesIn(folder), false, loadOf(lazy), x, y, scale, width, height);
}

KQScrollItemList KQScrollItem::itemsLayerWithFolder(const std::string& folder, bool lazy, float x, float y, float scale,
                                                    float width, float height) {
  return itemsFromFiles(pngFilesIn(folder), true, loadOf(lazy), x, y, scale, width, height);
}
