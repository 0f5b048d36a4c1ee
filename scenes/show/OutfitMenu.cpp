/*
 * Turns taps on two scroll strips into calls on the room's delegate. create() builds the bar,
 * whose clicks arrive in onClickScrollMenu(); that opens, swaps or closes the one list, whose
 * clicks arrive in onSideClick(). The bar's selected item is the shared state: the list holds no
 * category of its own, so a thumbnail counts for whatever the bar has selected. The room's
 * OutfitMenuMemory decides whether the bar and each list start from their end, and its flags are
 * cleared once used.
 */
#include "scenes/show/OutfitMenu.h"

#include <algorithm>

#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/widgets/KQHScrollLayer.h"
#include "toolkit/widgets/KQVScrollLayer.h"

namespace {

constexpr float kNextBlinkSeconds = 1;
constexpr unsigned char kListPressedOpacity = 180;
// A first opening scrolls back from the end of lists longer than this.
constexpr float kFirstOpenMinScroll = 50;
// Sets the time of the opening scroll: a list ending at 600 takes 0.3 seconds; one ending at 3000
// would take 1.5 and is held to 1.
constexpr float kFirstOpenPointsPerSecond = 2000;

// A bar button; an empty one stands in for a missing picture so that the
// buttons keep their category numbers.
KQSprite* barButton(const std::string& file) {
  if (KQSprite* button = KQSprite::create(file)) return button;
  engine::logDebug("KQUtils", "%s: %s", "OutfitMenu: missing bar button", file.c_str());
  return KQSprite::create();
}

}  // namespace

OutfitMenu* OutfitMenu::create(engine::Node* barParent, engine::Node* listParent, const engine::Rect& listRect,
                               const OutfitMenuDef& def, OutfitMenuMemory& memory, OutfitMenuDelegate* delegate) {
  return engine::createWith<OutfitMenu>(
      [&](OutfitMenu& m) { return m.init(barParent, listParent, listRect, def, memory, delegate); });
}

bool OutfitMenu::init(engine::Node* barParent, engine::Node* listParent, const engine::Rect& listRect,
                      const OutfitMenuDef& def, OutfitMenuMemory& memory, OutfitMenuDelegate* delegate) {
  if (!barParent || !listParent || !delegate) return false;
  def_ = def;
  memory_ = &memory;
  delegate_ = delegate;
  listParent_ = listParent;
  listRect_ = listRect;
  // On the first visit this adds a flag for each category, all still unopened; on later visits the
  // size already fits, so the remembered values survive. openList() indexes the vector unchecked
  // and relies on it.
  memory.firstOpen.resize(def.categories.size(), true);

  KQScrollItemList items;
  const float height = def.barRect.size.height;
  for (int i = 0; i < categoryCount(); ++i) {
    KQSprite* button = barButton(KQUtils::createFileName(def.buttonFolder, i + 1, 3));
    if (!button) return false;
    button->setPosition(0, def.buttonY);
    button->setScale(def.buttonScale);
    items.pushBack(KQScrollItem::create(button, def.buttonWidth, height));
  }
  KQSprite* next = barButton(def.nextButton);
  if (!next) return false;
  next->setPosition(0, def.nextButtonY);
  next->setScale(def.buttonScale);
  next->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::FadeOut::create(kNextBlinkSeconds), engine::FadeIn::create(kNextBlinkSeconds)})));
  // The next button goes in last and so has index categoryCount(), which is how
  // onClickScrollMenu() tells it from a category: with ten categories, 0 to 9 open lists and 10 is
  // next.
  items.pushBack(KQScrollItem::create(next, def.buttonWidth, height));

  bar_ = KQHScrollLayer::create();
  if (!bar_) return false;
  bar_->pageMode = false;
  bar_->itemSelectMode = true;
  bar_->initWithItems(&items,
                      KQScrollLayerDef{.scrollRect = def.barRect,
                                       .pressedOpacity = def.barPressedOpacity,
                                       .clickAble = true,
                                       .itemTouchRect = true,
                                       .clip = true},
                      this, &OutfitMenu::onClickScrollMenu);
  bar_->setPositionY(def.barY);
  // Only places the bar. firstEntry stays set until slideIn() runs, which needs it to know that
  // there is a glide to make.
  if (memory.firstEntry) {
    bar_->setPositionX(bar_->getMinPosition());
    bar_->setFirstPageLoaded(true);
  }
  barParent->addChild(bar_.get(), def.barZOrder);
  return true;
}

void OutfitMenu::slideIn() {
  if (!memory_->firstEntry) return;
  memory_->firstEntry = false;
  bar_->runAction(engine::MoveTo::create(def_.slideSeconds, engine::Vec2(0, bar_->getPositionY())));
}

int OutfitMenu::selectedCategory() const {
  const int b = bar_->getSelectedItem();
  return b >= 0 && b < categoryCount() ? b : -1;
}

void OutfitMenu::clearSelection() { bar_->setSelectedItem(-1); }

void OutfitMenu::onClickScrollMenu(engine::Node*, const engine::Touch&) {
  delegate_->onCategoryTapped();
  const int b = bar_->getSelectedItem();
  if (b == bar_->getPreSelectedItem()) {
    if (list_) closeList();
  } else if (b == categoryCount()) {
    // Returns without onCategoryDone(), and leaves an open list and the selection as they are.
    delegate_->onNextTapped();
    return;
  } else if (b >= 0 && b < categoryCount()) {
    // Moving straight from one category to another reports true again with no false in between, so
    // the room has to cope with repeated calls.
    delegate_->onListShown(true);
    openList(b);
  }
  delegate_->onCategoryDone();
}

void OutfitMenu::closeList() {
  delegate_->onListShown(false);
  clearSelection();
  removeList();
}

void OutfitMenu::removeList() {
  if (list_) list_->removeFromParent(true);
  list_ = nullptr;
}

void OutfitMenu::openList(int category) {
  removeList();
  engine::Node* parent = listParent_.get();
  if (!parent) return;
  const OutfitCategory& info = def_.categories[static_cast<size_t>(category)];
  const bool first = memory_->firstOpen[static_cast<size_t>(category)];
  std::vector<std::string> files;
  files.reserve(static_cast<size_t>(info.count));
  for (int n = 1; n <= info.count; ++n) files.push_back(KQUtils::createFileName(info.thumbFolder, n, 3));
  // A first opening loads all the pictures up front, because it may scroll from the far end past
  // every row; later openings load lazily.
  const bool lazy = !first;
  KQScrollItemList items = KQScrollItem::itemsLayerWithFileVector(files, lazy, def_.thumbX, def_.thumbY, def_.thumbScale,
                                                                  listRect_.size.width, info.rowHeight * def_.rowScale);
  list_ = KQVScrollLayer::create();
  if (!list_) return;
  list_->pageMode = false;
  list_->itemSelectMode = false;
  list_->initWithItems(&items,
                       KQScrollLayerDef{.scrollRect = listRect_,
                                        .lazy = lazy,
                                        .pressedOpacity = kListPressedOpacity,
                                        .clickAble = true,
                                        .clip = true},
                       this, &OutfitMenu::onSideClick);
  // Reached only once the list exists, so a failed creation leaves the flag set and the next try
  // still counts as a first opening. A short list uses up the flag without scrolling.
  if (first) {
    memory_->firstOpen[static_cast<size_t>(category)] = false;
    const float end = list_->getMaxPosition();
    if (end > kFirstOpenMinScroll) {
      list_->setPositionY(end);
      list_->setFirstPageLoaded(true);
      list_->runAction(engine::MoveTo::create(std::min(end / kFirstOpenPointsPerSecond, 1.0f), engine::Vec2(0, 0)));
    }
  }
  parent->addChild(list_.get(), def_.listZOrder);
}

void OutfitMenu::onSideClick(engine::Node* item, const engine::Touch&) {
  const int category = selectedCategory();
  if (category < 0 || !item) {
    engine::logDebug("KQUtils", "%s: %s", "onSideClick", "no category open; tap ignored");
    return;
  }
  // Item tags count from 0 while pictures and outfit numbers count from 1: tag 4 is reported as
  // item 5.
  delegate_->onItemTapped(category, item->getTag() + 1);
}

// The caller's pointer is both cache and owner. Once it is filled, parent and firstPosition are
// ignored, so a room that wants the sparkle elsewhere has to move the returned system itself.
engine::ParticleSystem* OutfitMenu::sparkle(engine::RefPtr<engine::ParticleSystem>& sparkle, engine::Node* parent,
                                            engine::Vec2 firstPosition) {
  if (sparkle) {
    sparkle->resetSystem();
    return sparkle.get();
  }
  if (!parent) return nullptr;
  sparkle = engine::ParticleSystem::create(SPARKLE_FILE);
  if (!sparkle) return nullptr;
  sparkle->setPosition(firstPosition);
  parent->addChild(sparkle.get(), SPARKLE_Z_ORDER);
  return sparkle.get();
}
