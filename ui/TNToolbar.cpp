/*
 * Builds a scene's button layer and funnels image items, touchable sprites and the back key into
 * onMenuClick, which handles the music button and then calls the scene's handler. Image items live
 * in the menu and sprites directly on the layer, so lookups by tag search both. The mute setting
 * is kept in KQUtils, and the music button is redrawn from it on each toggle and on entering. init
 * must succeed before items are added or looked up, since both use menu_ unchecked.
 */
#include "ui/TNToolbar.h"

#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/platform/BridgeActions.h"
#include "engine/sprite/Sprite.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"

namespace {
constexpr const char* kLogTag = "KQUtils";
}  // namespace

// Static, so the interval between accepted menu-key presses holds across all toolbars, even when
// the scene changes.
int64_t TNToolbar::s_keyMenuClickedTime = 0;

TNToolbar* TNToolbar::create(const MenuHandler& handler) {
  return engine::createWith<TNToolbar>([&](TNToolbar& t) { return t.init(handler); });
}

bool TNToolbar::init(const MenuHandler& handler) {
  if (!KQLayer::init()) return false;
  setKeysEnabled(true);
  handler_ = handler;
  engine::Menu* menu = engine::Menu::create();
  if (!menu) return false;
  menu->setPosition(0, 0);
  addChild(menu, 1, TAG_MENU);
  menu_ = menu;
  return true;
}

// ---- Items ------------------------------------------------------------------------

engine::MenuItemImage* TNToolbar::createMenuItem(const std::string& normalFile, const std::string& selectedFile,
                                                 float x, float y, int tag, float scale,
                                                 const std::string& disabledFile, const MenuHandler& handler) {
  engine::MenuItemImage* item = engine::MenuItemImage::create(normalFile, selectedFile, disabledFile, handler);
  if (!item) return nullptr;
  item->setScale(scale);
  item->setTag(tag);
  item->setPosition(x, y);
  return item;
}

engine::MenuItemImage* TNToolbar::addMenuItem(const std::string& normalFile, const std::string& selectedFile, float x,
                                              float y, int tag, float scale, const std::string& disabledFile,
                                              int zOrder) {
  // Bound to this toolbar rather than to handler_, so that a music click switches the sound before
  // the scene hears of it.
  engine::MenuItemImage* item = createMenuItem(normalFile, selectedFile, x, y, tag, scale, disabledFile,
                                               MenuHandler(this, &TNToolbar::onMenuClick));
  if (item) menu_->addChild(item, zOrder, tag);
  return item;
}

KQSprite* TNToolbar::addSpriteMenuItem(const std::string& file, float x, float y, int tag, float scale,
                                       const char* selectedMarker, const char* selectedName, int zOrder,
                                       int touchPriority) {
  KQSprite* item = KQSprite::create(file);
  if (!item) {
    engine::logWarning(kLogTag, "%s: %s", "addSpriteMenuItem", file.c_str());
    return nullptr;
  }
  item->setPosition(x, y);
  item->setScale(scale);
  item->setTag(tag);
  item->setSelectedSpriteSuffix(selectedMarker, selectedName, false);
  item->touchPriority = touchPriority;
  item->swallowTouches = true;
  item->setOnClick(this, &TNToolbar::onSpriteItemClick);
  addChild(item, zOrder, tag);
  return item;
}

engine::Node* TNToolbar::getItemByTag(int tag) const {
  // The menu is searched first, so its item wins if a sprite on the layer has the same tag.
  if (engine::Node* item = menu_->getChildByTag(tag)) return item;
  return getChildByTag(tag);
}

// ---- Clicks and keys ------------------------------------------------------------------

void TNToolbar::onSpriteItemClick(engine::Node* item, const engine::Touch&) { onMenuClick(item); }

void TNToolbar::onMenuClick(engine::Ref* item) {
  auto* node = dynamic_cast<engine::Node*>(item);
  if (node && node->getTag() == TAG_MUSIC) {
    // A stored 1 becomes false and any other value true. Effects take the music's new value
    // instead of being flipped themselves, so the two end up equal even if they differed.
    const bool mute = KQUtils::getIsBGMusicMute() != 1;
    KQUtils::setIsBGMusicMute(mute);
    KQUtils::setIsEffectMute(mute);
    musicButtonStatus();
  }
  handler_(item);
}

void TNToolbar::keyBackClicked() {
  if (engine::Node* back = getItemByTag(TAG_BACK)) onMenuClick(back);
}

void TNToolbar::keyMenuClicked() {
  engine::logDebug(kLogTag, "%s: %s", "keyMenuClicked", "android on menu button click.");
  const int64_t now = KQUtils::millisecond();
  // After a press accepted at 5000, one at 5999 is dropped (difference 999) and one at 6000
  // passes. Dropped presses leave the stored time alone, so repeated pressing does not extend the
  // wait.
  if (now - s_keyMenuClickedTime <= MENU_KEY_INTERVAL) return;
  s_keyMenuClickedTime = now;
  KQUtils::callaction_void(engine::bridge::QUIT, "");
}

// ---- Music button ---------------------------------------------------------------------

void TNToolbar::setMusicButtonFile(const std::string& onFile, const std::string& offFile) {
  // Only stores the names; a button already shown keeps its picture until musicButtonStatus runs.
  musicOnFile_ = onFile;
  musicOffFile_ = offFile;
}

void TNToolbar::musicButtonStatus() {
  engine::Node* button = getItemByTag(TAG_MUSIC);
  if (!button) return;
  std::string file;
  // Each name falls back to its default separately, so a scene may set just one of them.
  if (KQUtils::getIsBGMusicMute() == 1) file = musicOffFile_.empty() ? DEFAULT_MUSIC_OFF_FILE : musicOffFile_;
  else file = musicOnFile_.empty() ? DEFAULT_MUSIC_ON_FILE : musicOnFile_;
  if (auto* sprite = dynamic_cast<KQSprite*>(button)) {
    sprite->loadSpriteTexture(file, false);
  } else if (auto* item = dynamic_cast<engine::MenuItemSprite*>(button)) {
    // If the picture can't be loaded, the item keeps its present one.
    if (engine::Sprite* image = engine::Sprite::create(file)) item->setNormalImage(image);
  }
}

void TNToolbar::onEnter() {
  KQLayer::onEnter();
  // Catches items added since init and a mute setting changed elsewhere while this layer was not
  // showing.
  musicButtonStatus();
}
