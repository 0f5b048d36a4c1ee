/*
 * Fans toolbar items out from a main item and folds them back onto it. Taps and the public calls
 * end in open or fold, which set opened_, move the items of both tag lists and then refresh the
 * main item's picture from opened_. Items are looked up by tag on each use, so a listed tag
 * without an item is skipped.
 */
#include "ui/TNPopupMenu.h"

#include <algorithm>

#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "toolkit/KQInstantActions.h"
#include "toolkit/KQSprite.h"

TNPopupMenu* TNPopupMenu::create(const MenuHandler& handler) {
  return engine::createWith<TNPopupMenu>([&](TNPopupMenu& m) { return m.init(handler); });
}

void TNPopupMenu::setMainItemTag(int tag) {
  mainItemTag_ = tag;
  fold(false);
}

void TNPopupMenu::setHorizontalItemTags(const int* tags, int count) {
  // A null array or a negative count gives an empty list.
  horizontalTags_.assign(tags, tags + (tags ? std::max(count, 0) : 0));
  foldList(horizontalTags_, false);
}

void TNPopupMenu::setVerticalItemTags(const int* tags, int count) {
  verticalTags_.assign(tags, tags + (tags ? std::max(count, 0) : 0));
  foldList(verticalTags_, false);
}

// ---- Opening and folding ----------------------------------------------------------------

void TNPopupMenu::toggleMenu() {
  if (opened_) fold(true);
  else open();
}

void TNPopupMenu::openMenu(bool notify) {
  if (opened_) return;
  open();
  if (notify) reportMainItemClick();
}

void TNPopupMenu::closeMenu(bool notify, bool immediate) {
  // With immediate, a closed menu is folded as well, which puts its items back under the main
  // item's current position.
  if (!opened_ && !immediate) return;
  fold(!immediate);
  if (notify) reportMainItemClick();
}

void TNPopupMenu::open() {
  engine::Node* main = getItemByTag(mainItemTag_);
  if (!main) return;
  opened_ = true;
  const engine::Vec2 origin = main->getPosition();
  const engine::Size size = main->getBoundingBox().size;
  const engine::Size window = engine::Director::shared().getWinSize();
  // Each step is the main item's size plus the space, whatever the size of the fanned item. A main
  // item 80 wide at x 900 in a window 960 wide, with space 10, steps by -90: the items land at
  // 810, 720 and so on.
  const float space = static_cast<float>(buttonSpace_);
  // Both directions point away from the nearer screen edges.
  const engine::Vec2 sideways(origin.x > window.width / 2 ? -(size.width + space) : size.width + space, 0);
  const engine::Vec2 vertical(0, origin.y > window.height / 2 ? -(size.height + space) : size.height + space);
  const auto fanOut = [&](const std::vector<int>& tags, engine::Vec2 step) {
    engine::Vec2 point = origin;
    for (int tag : tags) {
      engine::Node* item = getItemByTag(tag);
      // Skipped before the point advances, so a missing item leaves no gap in the row.
      if (!item) continue;
      point = point + step;
      // A fold still running would end in Hide and make the opened item vanish.
      item->stopAllActions();
      item->setVisible(true);
      item->runAction(engine::EaseBackOut::create(engine::MoveTo::create(MOVE_DURATION, point)));
    }
  };
  fanOut(horizontalTags_, sideways);
  fanOut(verticalTags_, vertical);
  refreshMainItem();
}

void TNPopupMenu::fold(bool animated) {
  // Cleared first, since refreshMainItem picks the picture from it.
  opened_ = false;
  foldList(horizontalTags_, animated);
  foldList(verticalTags_, animated);
  refreshMainItem();
}

void TNPopupMenu::foldList(const std::vector<int>& tags, bool animated) {
  engine::Node* main = getItemByTag(mainItemTag_);
  for (size_t i = 0; i < tags.size(); ++i) {
    engine::Node* item = getItemByTag(tags[i]);
    if (!item) continue;
    // With no main item there is no place to fold to, so the item is hidden where it stands.
    if (!main) {
      item->setVisible(false);
      continue;
    }
    item->stopAllActions();
    if (animated) {
      item->runAction(engine::Sequence::create(
          {engine::MoveTo::create(MOVE_DURATION, main->getPosition()), engine::Hide::create()}));
    } else {
      item->setVisible(false);
      // With the main item at z-order 5, the first item of a list gets 4 and the second 3. An
      // animated fold leaves the z-orders alone.
      item->setPosition(main->getPosition());
      // Folded items lie under the main item, in list order.
      item->setZOrder(main->getZOrder() - static_cast<int>(i + 1));
    }
  }
}

void TNPopupMenu::refreshMainItem() {
  auto* main = dynamic_cast<KQSprite*>(getItemByTag(mainItemTag_));
  if (!main) return;
  if (opened_) main->loadSpriteTextureAddSuffix("_", "opened", false);
  else main->loadSpriteTextureRemoveSuffix("_", false);
}

// Calls the handler directly: going through onMenuClick would toggle the menu again.
void TNPopupMenu::reportMainItemClick() { menuHandler()(getItemByTag(mainItemTag_)); }

// ---- Items and clicks -------------------------------------------------------------------------

void TNPopupMenu::removeItem(int tag) {
  engine::Node* item = getItemByTag(tag);
  if (!item) return;
  if (opened_) {
    // Must come before the two steps below. The fold stops all actions of the listed items, which
    // would cancel the removal sequence if that were already running, and the item folds along
    // with the others because its tag is still in the list.
    closeMenu(true, false);
    item->runAction(engine::Sequence::create({engine::DelayTime::create(REMOVE_DELAY), KQActionRemove::create()}));
  } else {
    item->removeFromParent();
  }
  std::erase(horizontalTags_, tag);
  std::erase(verticalTags_, tag);
}

void TNPopupMenu::onMenuClick(engine::Ref* item) {
  auto* node = dynamic_cast<engine::Node*>(item);
  // Toggled before the toolbar handles the click, so isOpened already gives the new state there.
  if (node && node->getTag() == mainItemTag_) toggleMenu();
  TNToolbar::onMenuClick(item);
}
