/*
 * Builds a room's corner toolbar and snapshot view and turns their button tags into actions.
 * Clicks from both arrive in onButtonClick(), which passes the tag to handleClick(); home and
 * reset go on through a yes/no dialog that answers in onDialogCallBack(). The room is held weakly
 * and may be gone when a callback comes, so callbacks check it first and calls to the delegate go
 * through delegate(). Whenever the toolbar opens or folds, onMenuToggled() moves the loose corner
 * buttons along and tells the room.
 */
#include "scenes/common/RoomMenu.h"

#include <cmath>
#include <cstring>

#include "engine/actions/Ease.h"
#include "engine/actions/Move.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/texture/TextureCache.h"
#include "scenes/common/AppSettings.h"
#include "scenes/common/Common.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneRoute.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"

namespace {

constexpr const char* kTag = "RoomMenu";
// Above every room's tools, below the modal dialogs.
constexpr int kTouchPriority = -150;
constexpr float kEdgeMargin = 10;
constexpr float kShareButtonScale = 0.8f;
constexpr float kTallPhoneCaptureRatio = 1.5f;
// Above the menu (999), so the photo covers it, and below the snapshot view (10000).
constexpr int kPhotoZOrder = 5000;

// Null marks a tag that has no picture here; initPopMenu() logs it and leaves the item out.
const char* verticalItemFile(int tag) {
  switch (tag) {
    case RoomMenu::TAG_MUSIC: return "button/music_on.png";
    case RoomMenu::TAG_RESET: return "button/reset.png";
    case RoomMenu::TAG_CAMERA: return "button/camera.png";
    case RoomMenu::TAG_AR_CAMERA: return "button/arcamera.png";
    case RoomMenu::TAG_RATE: return "button/rate.png";
    default: return nullptr;
  }
}

engine::Size windowSize() { return engine::Director::shared().getWinSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::shared().getVisibleOrigin(); }

}  // namespace

RoomMenu* RoomMenu::create(KQLayer* room, RoomMenuDelegate* delegate, const RoomMenuDef& def) {
  return engine::createWith<RoomMenu>([&](RoomMenu& m) { return m.init(room, delegate, def); });
}

// The yes/no dialogs are given handlers bound to this object, so it withdraws itself as a callback
// target before it goes.
RoomMenu::~RoomMenu() { KQUtils::withdrawCallbackTarget(this); }

bool RoomMenu::init(KQLayer* room, RoomMenuDelegate* delegate, const RoomMenuDef& def) {
  if (!room) return false;
  room_ = room;
  delegate_ = delegate;
  def_ = def;
  initPopMenu();
  // Only the toolbar is required. Without the snapshot view the menu still works, and screenShot()
  // returns without doing anything.
  if (!menu_) return false;
  initSnapshotLayer();
  return true;
}

// delegate_ is a plain pointer, normally to the room itself, so it may only be used while the weak
// reference still finds the room.
RoomMenuDelegate* RoomMenu::delegate() const { return room_.get() ? delegate_ : nullptr; }

// ---- Building ---------------------------------------------------------------------------

void RoomMenu::initPopMenu() {
  TNPopupMenu* menu = TNPopupMenu::create(this, &RoomMenu::onButtonClick);
  if (!menu) return;
  const float s = TO_SCALE_WIDTH;
  // With a visible origin x of 0 and a window 1024 high this is (10, 1014). The anchor (0, 1) set
  // in addItem makes it the top-left corner of each item, so items of different sizes line up
  // there.
  const engine::Vec2 corner(visibleOrigin().x + kEdgeMargin, windowSize().height - kEdgeMargin);
  const auto addItem = [&](const char* file, int tag, engine::Vec2 at) {
    KQSprite* item = menu->addSpriteMenuItem(file, at.x, at.y, tag, s, nullptr, nullptr, 0, kTouchPriority);
    if (item) item->setAnchorPoint({0, 1});
    return item;
  };
  KQSprite* main = addItem("button/menu.png", TAG_MENU, corner);
  if (!main) {
    engine::logError(kTag, "the corner menu's button picture is missing; no corner menu");
    return;
  }
  // Set only once the main button exists, because init() takes an empty menu_ as failure.
  menu_ = menu;
  menu->setButtonSpace(TNPopupMenu::DEFAULT_BUTTON_SPACE);
  addItem("button/home.png", TAG_HOME, corner);
  std::vector<int> vertical;
  for (int tag : def_.verticalItems) {
    const char* file = verticalItemFile(tag);
    if (!file) {
      engine::logWarning(kTag, "no corner-menu item has tag %d", tag);
      continue;
    }
    // Only items that were really created enter the column, so the tags handed to the toolbar
    // below all have a button behind them.
    if (addItem(file, tag, corner)) vertical.push_back(tag);
  }
  menu->setMusicButtonFile("button/music_on.png", "button/music_off.png");
  menu->musicButtonStatus();
  menu->setMainItemTag(TAG_MENU);
  const int horizontal[] = {TAG_HOME};
  menu->setHorizontalItemTags(horizontal, 1);
  menu->setVerticalItemTags(vertical.data(), static_cast<int>(vertical.size()));

  const float mainHeight = main->getBoundingBox().size.height;
  // The resting place is stored because followMenu() moves the button away and needs a fixed point
  // to return to. With the corner at y 1014 and a main button 80 high it is 1014 - 80 - 10 = 924.
  moreGamesHome_ = {corner.x, corner.y - mainHeight - kEdgeMargin};
  moreGames_ = addItem("button/moregame.png", TAG_MORE_GAMES, moreGamesHome_);
  if (def_.streetButton) {
    // Mirrors the left margin: in a window 768 wide with corner.x 10 this is x 758, and the anchor
    // (1, 1) puts the button's top-right corner there.
    streetHome_ = {windowSize().width - corner.x, corner.y};
    street_ = addItem("button/street.png", TAG_STREET, streetHome_);
    if (street_) street_->setAnchorPoint({1, 1});
  }
  room_->addChild(menu, MENU_Z_ORDER);
}

void RoomMenu::initSnapshotLayer() {
  TNSnapshotLayer* snapshot = TNSnapshotLayer::create();
  if (!snapshot) {
    engine::logError(kTag, "the snapshot frame is missing; the camera only stamps nothing");
    return;
  }
  snapshot_ = snapshot;
  const float s = TO_SCALE_WIDTH;
  // Ahead of the view itself, which swallows every other touch.
  const int priority = TNSnapshotLayer::TOUCH_PRIORITY - 1;
  snapshot->addButton("button/snapshot/close.png", TAG_SNAPSHOT_CLOSE, s, 0, 0, nullptr, nullptr, priority);
  const struct {
    const char* file;
    int tag;
  } shareButtons[] = {{"button/snapshot/facebook.png", TAG_SHARE},
                      {"button/snapshot/email.png", TAG_EMAIL},
                      {"button/snapshot/photos.png", TAG_ALBUM}};
  for (const auto& button : shareButtons) {
    snapshot->addButton(button.file, button.tag, kShareButtonScale * s, 0, 0, "_", "selected", priority);
  }
  // The same handler as the toolbar's, so tags must stay distinct across both sets of buttons.
  snapshot->setOnButtonClick(this, &RoomMenu::onButtonClick);
  snapshot->setVisible(false);
  room_->addChild(snapshot, SNAPSHOT_Z_ORDER);
}

// ---- Clicks -----------------------------------------------------------------------------

void RoomMenu::onButtonClick(engine::Ref* item) {
  auto* node = dynamic_cast<engine::Node*>(item);
  // Drops a click whose sender is not a node, since the tag is read from it, and a click that
  // arrives after the room is gone.
  if (!node || !room_.get()) return;
  KQUtils::playEffect("button");
  handleClick(node->getTag());
}

void RoomMenu::handleClick(int tag) {
  switch (tag) {
    case TAG_MENU:
      onMenuToggled();
      break;
    case TAG_HOME:
      KQUtils::showMessageYesNo(HOME_QUESTION, TAG_HOME, KQBridgeHandler(this, &RoomMenu::onDialogCallBack));
      break;
    case TAG_RESET:
      KQUtils::showMessageYesNo(RESET_QUESTION, TAG_RESET, KQBridgeHandler(this, &RoomMenu::onDialogCallBack));
      break;
    case TAG_CAMERA:
      screenShot();
      break;
    case TAG_RATE:
      closeMenu();
      KQUtils::promptForRating(nullptr, app_settings::RATING_MESSAGE, app_settings::STORE_LINK, false);
      break;
    case TAG_MORE_GAMES:
      closeMenu();
      KQUtils::showMoreGameDialog(app_settings::MORE_GAMES_SERVICE_ID, app_settings::STORE_LINK);
      break;
    case TAG_STREET:
      gotoStreet();
      Common::playBgMusic(2);
      break;
    case TAG_SNAPSHOT_CLOSE:
      // Undoes the setMenuShown(false) of screenShot(); the toolbar stays hidden and disabled for
      // as long as the picture is shown.
      setMenuShown(true);
      if (RoomMenuDelegate* d = delegate()) d->onSnapshotClosed();
      break;
    case TAG_EMAIL:
    case TAG_SHARE:
    case TAG_ALBUM:
      shareLastSnapshot(tag);
      break;
    case TAG_MUSIC:  // the toolbar has switched the music already
      break;
    default:
      if (RoomMenuDelegate* d = delegate()) d->onRoomMenuItem(tag);
      break;
  }
}

void RoomMenu::onDialogCallBack(int tag, const char* answer) {
  // Only the exact answer "Y" goes on. A null or different answer changes nothing, and the room
  // may have gone while the dialog was open.
  if (!room_.get() || !answer || std::strcmp(answer, "Y") != 0) return;
  if (tag == TAG_HOME) {
    showSceneNumber(SCENE_TITLE);
    if (def_.homeTune > 0) Common::playBgMusic(def_.homeTune);
  } else if (tag == TAG_RESET) {
    closeMenu();
    if (RoomMenuDelegate* d = delegate()) d->onRoomMenuReset();
  }
}

void RoomMenu::closeMenu() {
  // Without this check a menu that is already folded would report a toggle to the room that never
  // took place.
  if (!menu_ || !menu_->isOpened()) return;
  menu_->closeMenu(false, false);
  // Folding from code does not pass through the TAG_MENU click, so the buttons and the room are
  // told here. The toolbar must be folded first, because onMenuToggled() asks it for its state.
  onMenuToggled();
}

void RoomMenu::onMenuToggled() {
  const bool opened = menu_->isOpened();
  followMenu(moreGames_.get(), moreGamesHome_);
  if (def_.streetButtonFollowsMenu) followMenu(street_.get(), streetHome_);
  if (RoomMenuDelegate* d = delegate()) d->onRoomMenuToggled(opened);
}

void RoomMenu::followMenu(KQSprite* button, engine::Vec2 home) {
  if (!button) return;
  // Ends a slide still under way, so that a quick second click does not leave two moves pulling at
  // the button. Both targets are worked out from home and not from the current position, so
  // repeated toggles cannot make it drift.
  button->stopAllActions();
  if (!menu_->isOpened()) {
    button->runAction(engine::MoveTo::create(TNPopupMenu::MOVE_DURATION, home));
    return;
  }
  engine::Node* main = menu_->getItemByTag(TAG_MENU);
  const float itemHeight = main ? main->getBoundingBox().size.height : 0;
  // One item height plus one gap for each item in the column. With items 80 high, a gap of 10 and
  // 4 items the drop is (80 + 10) * 4 = 360, which takes a button from y 924 to 564.
  const float drop = (itemHeight + static_cast<float>(menu_->getButtonSpace())) *
                     static_cast<float>(menu_->getVerticalItemCount());
  button->runAction(engine::EaseBackOut::create(
      engine::MoveTo::create(TNPopupMenu::MOVE_DURATION, engine::Vec2(home.x, home.y - drop))));
}

void RoomMenu::setMenuShown(bool shown) {
  if (!menu_) return;
  menu_->setVisible(shown);
  menu_->setEnabled(shown, true);
}

// ---- Snapshot ---------------------------------------------------------------------------

engine::Rect RoomMenu::captureRect() const {
  // An empty rectangle stands for no special crop and goes to snapShow() as it is, unless a photo
  // replaces it.
  if (!def_.tallPhoneCapture || !KQUtils::isIPhone5()) return {};
  const engine::Vec2 origin = visibleOrigin();
  const float width = std::trunc(engine::Director::shared().getVisibleSize().width);
  // Both sides are cut to whole numbers: a visible width of 641 gives 641 x 961, from 961.5.
  return {origin.x, origin.y, width, std::trunc(kTallPhoneCaptureRatio * width)};
}

void RoomMenu::screenShot(const std::string& photoFile) {
  KQLayer* room = room_.get();
  if (!room || !snapshot_) return;
  // Must come before the camera sound, which would otherwise be stopped too.
  KQUtils::stopAllEffect();
  KQUtils::playEffect("camera");
  closeMenu();
  setMenuShown(false);
  if (RoomMenuDelegate* d = delegate()) d->onSnapshotWillCapture();

  engine::Rect rect = captureRect();
  engine::RefPtr<engine::Sprite> photo;
  if (!photoFile.empty()) {
    photo = engine::Sprite::create(photoFile);
    if (!photo) engine::logError(kTag, "photo '%s' cannot be read; the room is captured instead", photoFile.c_str());
  }
  if (photo) {
    const float width = photo->getContentSize().width;
    // Fits the photo to the visible width: 1536 wide on a visible 768 gives scale 0.5, and the
    // height follows. The check keeps an empty picture from dividing by zero.
    if (width > 0) photo->setScale(engine::Director::shared().getVisibleSize().width / width);
    photo->setAnchorPoint({0, 0});
    photo->setPosition(visibleOrigin());
    room->addChild(photo.get(), kPhotoZOrder);
    // Taken after scaling and placing, so the capture covers the photo as it appears and not its
    // original size.
    rect = photo->getBoundingBox();
  }
  engine::RefPtr<engine::Sprite> logo = engine::Sprite::create(LOGO_FILE);
  if (logo) {
    logo->setScale(TO_SCALE_WIDTH);
    logo->setAnchorPoint({1, 0});
    const engine::Vec2 origin = visibleOrigin();
    // The anchor (1, 0) makes this the logo's bottom-right corner, 20 units in from the edges:
    // (748, 20) for a window 768 wide and an origin of (0, 0).
    logo->setPosition(windowSize().width - origin.x - 20, origin.y + 20);
    room->addChild(logo.get(), def_.logoZOrder);
  }
  // Photo and logo are children of the room only for this call. They are taken out straight after
  // it, so the capture has to be finished when it returns.
  snapshot_->snapShow(room, rect, !photo, true);
  if (logo) logo->removeFromParent();
  if (photo) {
    photo->removeFromParent();
    // The RefPtr keeps the sprite alive after its removal, so its texture can still be read.
    // Without this step the cache would go on holding the full picture.
    if (photo->getTexture()) engine::TextureCache::shared().removeTexture(photo->getTexture());
  }
  if (RoomMenuDelegate* d = delegate()) d->onSnapshotTaken();
}

void RoomMenu::shareLastSnapshot(int tag) {
  // The album needs no file from here, while e-mail and sharing both attach one and stop when its
  // path comes back empty.
  if (tag == TAG_ALBUM) {
    if (!KQUtils::saveLastScreenShotToSystemAlbum(ALBUM_NAME, true, false)) {
      engine::logWarning(kTag, "the snapshot could not be saved to the album");
    }
    return;
  }
  const std::string file = KQUtils::saveLastScreenShot(true, false);
  if (file.empty()) {
    engine::logWarning(kTag, "no snapshot to send");
    return;
  }
  if (tag == TAG_EMAIL) {
    KQUtils::sendEmail("", app_settings::SHARE_SUBJECT, app_settings::SHARE_TEXT, file);
  } else {
    KQUtils::facebookUploadPhoto(file, app_settings::SHARE_TEXT, app_settings::SHARE_SERVICE_ID);
  }
}
