// RoomMenu: the corner menu and snapshot view every room shares. The menu
// button (3101) in the top-left corner fans out the home button (107)
// sideways and a column of the room's items (music 3102, reset 106, camera
// 109, AR camera 128, rate 111); the more-games button (125) sits under it and
// slides below the open column, the street button (127) waits in the top
// right. The camera hides the controls, stamps the game's logo, captures the
// room and shows it in the snapshot view, whose buttons e-mail, share or save
// the picture. Everything the menu does not own (what a reset rebuilds, the
// room's own controls to hide for a photo, the AR camera) goes to the room
// through RoomMenuDelegate. Every click plays "button". Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/sprite/Sprite.h"
#include "engine/math/Geometry.h"
#include "ui/TNPopupMenu.h"
#include "ui/TNSnapshotLayer.h"

class KQLayer;
class KQSprite;

// What the room does around its corner menu. The menu calls these only while
// the room that created it is alive.
class RoomMenuDelegate {
 public:
  virtual ~RoomMenuDelegate() = default;
  // Yes to the reset question: the room builds itself anew. The menu is
  // already closed.
  virtual void onRoomMenuReset() {}
  // Before the capture: hide the room's own controls (tool strips, bars).
  virtual void onSnapshotWillCapture() {}
  // The picture was captured and is shown.
  virtual void onSnapshotTaken() {}
  // The snapshot view closed: show the room's controls again.
  virtual void onSnapshotClosed() {}
  // The menu opened or folded.
  virtual void onRoomMenuToggled(bool /*opened*/) {}
  // A click on an item the menu does not handle itself (the AR camera).
  virtual void onRoomMenuItem(int /*tag*/) {}
};

// How a room's corner menu is set up; the defaults are the wardrobe's.
struct RoomMenuDef {
  // The vertical items, from the menu button downwards.
  std::vector<int> verticalItems;
  // The street button in the top-right corner.
  bool streetButton = true;
  // The street button slides down with the open column too.
  bool streetButtonFollowsMenu = false;
  // The tune started by yes to the go-home question (0: none).
  int homeTune = 0;
  // Depth of the logo stamped on the photo.
  int logoZOrder = 1000;
  // The capture keeps to the visible width and 1.5 times it on tall phones.
  bool tallPhoneCapture = false;
};

class RoomMenu : public engine::Ref {
 public:
  static constexpr int TAG_MENU = TNToolbar::TAG_POPUP_MAIN_ITEM;  // 3101
  static constexpr int TAG_HOME = 107;
  static constexpr int TAG_MUSIC = TNToolbar::TAG_MUSIC;  // 3102
  static constexpr int TAG_RESET = 106;
  static constexpr int TAG_CAMERA = 109;
  static constexpr int TAG_AR_CAMERA = 128;
  static constexpr int TAG_RATE = 111;
  static constexpr int TAG_MORE_GAMES = 125;
  static constexpr int TAG_STREET = 127;
  static constexpr int TAG_SNAPSHOT_CLOSE = TNSnapshotLayer::TAG_CLOSE;  // 3104
  static constexpr int TAG_EMAIL = 102;
  static constexpr int TAG_SHARE = 104;
  static constexpr int TAG_ALBUM = 110;

  static constexpr int MENU_Z_ORDER = 999;
  static constexpr int SNAPSHOT_Z_ORDER = 10000;
  static constexpr const char* HOME_QUESTION = "Are you sure to start over? All changes will be lost.";
  static constexpr const char* RESET_QUESTION = "Reset?|Are you sure to reset? All changes will be lost.";
  static constexpr const char* ALBUM_NAME = "Velmora";
  static constexpr const char* LOGO_FILE = "welcome/titleSmall.png";

  // Builds the menu and the hidden snapshot view into `room` (menu z 999,
  // snapshot z 10000). `delegate` is normally the room itself. Null when the
  // menu button's picture is missing.
  static RoomMenu* create(KQLayer* room, RoomMenuDelegate* delegate, const RoomMenuDef& def);

  // Stops all effects, plays "camera", hides, disables and closes the menu,
  // lets the room hide its controls, stamps the logo and shows the capture.
  // With a photo file the photo (scaled to the visible width, at the visible
  // origin) is the picture captured, without the flash.
  void screenShot(const std::string& photoFile = "");
  // Shows and enables, or hides and disables, the menu and its two buttons.
  void setMenuShown(bool shown);
  // Folds an open menu; the buttons under it follow it back.
  void closeMenu();

  TNPopupMenu* getPopupMenu() const { return menu_.get(); }
  TNSnapshotLayer* getSnapshotLayer() const { return snapshot_.get(); }
  KQSprite* getMoreGamesButton() const { return moreGames_.get(); }
  KQSprite* getStreetButton() const { return street_.get(); }

  // Menu and snapshot clicks, and the answers to the two questions.
  void onButtonClick(engine::Ref* item);
  void onDialogCallBack(int tag, const char* answer);

  ~RoomMenu() override;

 private:
  bool init(KQLayer* room, RoomMenuDelegate* delegate, const RoomMenuDef& def);
  void initPopMenu();
  void initSnapshotLayer();
  void handleClick(int tag);
  void onMenuToggled();
  // Slides a saved-position button below the open column, or back.
  void followMenu(KQSprite* button, engine::Vec2 home);
  engine::Rect captureRect() const;
  void shareLastSnapshot(int tag);
  // The delegate while its room lives, else null.
  RoomMenuDelegate* delegate() const;

  engine::WeakRef<KQLayer> room_;
  RoomMenuDelegate* delegate_ = nullptr;
  RoomMenuDef def_;
  engine::RefPtr<TNPopupMenu> menu_;
  engine::RefPtr<TNSnapshotLayer> snapshot_;
  engine::RefPtr<KQSprite> moreGames_;
  engine::RefPtr<KQSprite> street_;
  engine::Vec2 moreGamesHome_;
  engine::Vec2 streetHome_;
};
