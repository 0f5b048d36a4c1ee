/*
 * Reads a menu property list once, in the constructor, and answers later lookups from the item
 * array kept then.
 */
#include "toolkit/layout/TNMenuPListInfo.h"

#include "engine/files/PropertyList.h"
#include "toolkit/KQUtils.h"

TNMenuPListInfo::TNMenuPListInfo(const std::string& file) : path_(KQUtils::getFilePath(file)) {
  const engine::ValueMap dict = engine::PropertyList::readDictionary(file);
  if (const engine::Value* items = dict.find("menuItems"); items && items->isVector()) items_ = items->asVector();
}

const engine::ValueMap& TNMenuPListInfo::getMenuItemInfo(int index) const {
  // Static, because the caller receives a reference that must outlive this call.
  static const engine::ValueMap empty;
  if (index < 0 || index >= getMenuCount()) return empty;
  const engine::Value& item = items_[static_cast<size_t>(index)];
  return item.isMap() ? item.asMap() : empty;
}

// Finds the first item with this name, so later duplicates are reachable only by index; -1 when
// none matches.
int TNMenuPListInfo::getMenuItemIndexByName(const std::string& name) const {
  for (int i = 0; i < getMenuCount(); ++i) {
    if (getMenuItemName(i) == name) return i;
  }
  return -1;
}
