// TNPopupMenu: the corner menu of every room. A toolbar whose main item
// fans out a row of items sideways and a column up or down, always towards
// the middle of the screen, and folds them back under itself on the next
// tap. Owned by its scene; engine thread only.
#pragma once

#include <vector>

#include "ui/TNToolbar.h"

class TNPopupMenu : public TNToolbar {
 public:
  static constexpr int DEFAULT_BUTTON_SPACE = 10;
  // Seconds the items take to fan out or fold.
  static constexpr float MOVE_DURATION = 0.2f;
  // Seconds an item removed from an open menu stays while the menu folds.
  static constexpr float REMOVE_DELAY = 0.5f;

  static TNPopupMenu* create(const MenuHandler& handler);
  template <class T, class U>
  static TNPopupMenu* create(T* target, void (U::*handler)(engine::Ref*)) {
    return create(MenuHandler(target, handler));
  }

  // The item that opens and closes the menu; both lists fold at once.
  void setMainItemTag(int tag);
  int getMainItemTag() const { return mainItemTag_; }
  // Replace a list (in order away from the main item); its items fold at once.
  void setHorizontalItemTags(const int* tags, int count);
  void setVerticalItemTags(const int* tags, int count);
  int getHorizontalItemCount() const { return static_cast<int>(horizontalTags_.size()); }
  int getVerticalItemCount() const { return static_cast<int>(verticalTags_.size()); }
  void setButtonSpace(int space) { buttonSpace_ = space; }
  int getButtonSpace() const { return buttonSpace_; }
  bool isOpened() const { return opened_; }

  // Opens when closed, folds (animated) when open.
  void toggleMenu();
  // When closed: opens; with notify, then reports a main-item click.
  void openMenu(bool notify);
  // When open, or always when immediate: folds (animated unless immediate);
  // with notify, then reports a main-item click.
  void closeMenu(bool notify, bool immediate);
  // Takes the item out of the menu; from an open menu it leaves once the menu has folded.
  void removeItem(int tag);
  // The main item's picture for the opened or closed state.
  void refreshMainItem();

  // A main-item click toggles the menu; then the toolbar's click handling.
  void onMenuClick(engine::Ref* item) override;

 private:
  void open();
  void fold(bool animated);
  void foldList(const std::vector<int>& tags, bool animated);
  void reportMainItemClick();

  int mainItemTag_ = TAG_POPUP_MAIN_ITEM;
  std::vector<int> horizontalTags_;
  std::vector<int> verticalTags_;
  bool opened_ = false;
  int buttonSpace_ = DEFAULT_BUTTON_SPACE;
};
