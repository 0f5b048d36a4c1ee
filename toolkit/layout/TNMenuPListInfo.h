// TNMenuPListInfo: a menu description read from a property list: an array
// "menuItems" of items with a "name", a "count", optional "subItems" and an
// optional "back" flag.
#pragma once

#include <string>

#include "engine/base/Value.h"

class TNMenuPListInfo {
 public:
  explicit TNMenuPListInfo(const std::string& file);

  // The description's folder, up to and including the last "/".
  const std::string& getMenuPath() const { return path_; }
  int getMenuCount() const { return static_cast<int>(items_.size()); }
  // The item dictionary; an empty one outside the list.
  const engine::ValueMap& getMenuItemInfo(int index) const;
  std::string getMenuItemName(int index) const { return getMenuItemName(getMenuItemInfo(index)); }
  std::string getMenuItemName(const engine::ValueMap& item) const { return item.getString("name"); }
  std::string getMenuItemPath(int index) const { return getMenuItemPath(getMenuItemInfo(index)); }
  std::string getMenuItemPath(const engine::ValueMap& item) const { return path_ + getMenuItemName(item) + "/"; }
  int getMenuItemCount(int index) const { return getMenuItemCount(getMenuItemInfo(index)); }
  int getMenuItemCount(const engine::ValueMap& item) const { return item.getInt("count"); }
  int getMenuItemIndexByName(const std::string& name) const;
  // The "subItems" value, or null when absent.
  const engine::Value* getSubMenuItemsInfo(int index) const { return getMenuItemInfo(index).find("subItems"); }
  bool haveSubMenuItems(int index) const { return getSubMenuItemsInfo(index) != nullptr; }
  bool haveBackButton(int index) const { return haveBackButton(getMenuItemInfo(index)); }
  bool haveBackButton(const engine::ValueMap& item) const { return item.getBool("back", false); }

 private:
  std::string path_;
  engine::ValueVector items_;
};
