// TNToolbar: a layer holding a scene's buttons (engine image menu items in
// its menu, or touchable sprites) that routes every click to one scene
// handler. It toggles and redraws the music button (tag 3102) itself, lets
// the device's back key press the back button (tag 3103) and answers the
// menu key. Owned by its scene; engine thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Handler.h"
#include "engine/menu/Menu.h"
#include "toolkit/KQLayer.h"

namespace engine {
class MenuItemImage;
}  // namespace engine
class KQSprite;

class TNToolbar : public KQLayer {
 public:
  // Receives the clicked item (an engine menu item or a KQSprite).
  using MenuHandler = engine::Handler<void(engine::Ref*)>;

  static constexpr int TAG_MENU = 3100;
  static constexpr int TAG_POPUP_MAIN_ITEM = 3101;
  static constexpr int TAG_MUSIC = 3102;
  static constexpr int TAG_BACK = 3103;
  static constexpr const char* DEFAULT_MUSIC_ON_FILE = "button/music_def_on.png";
  static constexpr const char* DEFAULT_MUSIC_OFF_FILE = "button/music_def_off.png";
  // Menu-key presses closer together than this (ms) are ignored.
  static constexpr int64_t MENU_KEY_INTERVAL = 999;

  // The time (ms) of the last accepted menu-key press.
  static int64_t s_keyMenuClickedTime;

  static TNToolbar* create(const MenuHandler& handler);
  template <class T, class U>
  static TNToolbar* create(T* target, void (U::*handler)(engine::Ref*)) {
    return create(MenuHandler(target, handler));
  }
  template <class T, class U>
  static TNToolbar* toolbar(T* target, void (U::*handler)(engine::Ref*)) {
    return create(target, handler);
  }

  // Routes a click: the music button switches music and effects, then the
  // scene's handler gets the item.
  virtual void onMenuClick(engine::Ref* item);
  // Initialises the layer with the back and menu keys, the handler and the menu.
  virtual bool init(const MenuHandler& handler);

  // An engine image menu item calling onMenuClick, added to the menu (a
  // missing picture is logged and the item goes on without it).
  engine::MenuItemImage* addMenuItem(const std::string& normalFile, const std::string& selectedFile, float x, float y,
                                     int tag, float scale = 1, const std::string& disabledFile = "", int zOrder = 0);
  // The same item for any handler, not added anywhere.
  static engine::MenuItemImage* createMenuItem(const std::string& normalFile, const std::string& selectedFile, float x,
                                               float y, int tag, float scale, const std::string& disabledFile,
                                               const MenuHandler& handler);
  template <class T, class U>
  static engine::MenuItemImage* createMenuItem(const std::string& normalFile, const std::string& selectedFile, float x,
                                               float y, int tag, float scale, const std::string& disabledFile,
                                               T* target, void (U::*handler)(engine::Ref*)) {
    return createMenuItem(normalFile, selectedFile, x, y, tag, scale, disabledFile, MenuHandler(target, handler));
  }
  // A swallowing touchable sprite whose click calls onMenuClick, added to the
  // toolbar; null when the picture is missing.
  KQSprite* addSpriteMenuItem(const std::string& file, float x, float y, int tag, float scale = 1,
                              const char* selectedMarker = nullptr, const char* selectedName = nullptr,
                              int zOrder = 0, int touchPriority = 0);
  // The menu's child with the tag, else the toolbar's own child with it, else null.
  engine::Node* getItemByTag(int tag) const;
  engine::Menu* getMenu() const { return menu_.get(); }

  // Pictures of the music button; empty means the default pictures.
  void setMusicButtonFile(const std::string& onFile, const std::string& offFile);
  // Redraws the music button for the current music setting.
  void musicButtonStatus();
  void resetMusicButtonStatus() { musicButtonStatus(); }

  void onEnter() override;
  void keyBackClicked() override;
  void keyMenuClicked() override;

 protected:
  const MenuHandler& menuHandler() const { return handler_; }

 private:
  using KQLayer::init;
  void onSpriteItemClick(engine::Node* item, const engine::Touch& touch);

  engine::RefPtr<engine::Menu> menu_;
  MenuHandler handler_;
  std::string musicOnFile_;
  std::string musicOffFile_;
};
