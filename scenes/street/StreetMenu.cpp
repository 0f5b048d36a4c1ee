// The street's corner menu (music, camera, rate; no reset and no street
// button), the duty button in the top-right corner in the street button's
// stead, and what the snapshot hides.
#include "engine/scene/Director.h"
#include "scenes/common/RoomMenu.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/street/Street.h"
#include "toolkit/KQSprite.h"

namespace {

constexpr float kDutyButtonRightMargin = 100;
constexpr float kDutyButtonTopMargin = 10;
constexpr int kDutyButtonPriority = -1000;
constexpr int kDutyButtonZOrder = 100;

}  // namespace

void Street::initPopMenu() {
  RoomMenuDef def;
  def.verticalItems = {RoomMenu::TAG_MUSIC, RoomMenu::TAG_CAMERA, RoomMenu::TAG_RATE};
  def.streetButton = false;
  menu_ = RoomMenu::create(this, this, def);
  initDutyButton();
}

void Street::initDutyButton() {
  KQSprite* button = KQSprite::create("games/duty/duty.png");
  // Without its picture dutyButton_ is not set, and the snapshot methods below then do nothing.
  if (!button) return;
  dutyButton_ = button;
  const engine::Size w = engine::Director::shared().getWinSize();
  const float ox = engine::Director::shared().getVisibleOrigin().x;
  button->setAnchorPoint({0, 1});
  button->setScale(TO_SCALE_WIDTH);
  // The anchor is the top-left corner, so the right margin has to hold the button's width too.
  // With a 768 x 1024 window and origin 0 the corner is at (668, 1014).
  button->setPosition(w.width - ox - kDutyButtonRightMargin, w.height - kDutyButtonTopMargin);
  button->setOnClick(this, &Street::dutyOnClick);
  button->touchPriority = kDutyButtonPriority;
  // Comes after setPosition, so that the position saved is the final one.
  button->saveCurrentPosition();
  addChild(button, kDutyButtonZOrder, TAG_DUTY_BUTTON);
}

void Street::screenShot() {
  if (menu_) menu_->screenShot();
}

void Street::onSnapshotWillCapture() {
  if (!dutyButton_) return;
  dutyButton_->setVisible(false);
  // Disabled as well as hidden, so that the unseen button takes no taps until onSnapshotClosed
  // undoes both steps.
  dutyButton_->setEnabled(false, false);
}

void Street::onSnapshotClosed() {
  if (!dutyButton_) return;
  dutyButton_->setVisible(true);
  dutyButton_->setEnabled(true, false);
}
