// The show's corner menu parts of its own: the snapshot hides the boyfriend
// menu too, and the AR camera sends the princess alone to the platform's
// camera, whose photo comes back as the snapshot.
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "scenes/show/Show.h"
#include "toolkit/KQUtils.h"
#include "ui/TNPopupMenu.h"

namespace {

constexpr const char* kTag = "Show";

void setMenuShown(TNPopupMenu* menu, bool shown) {
  if (!menu) return;
  menu->setVisible(shown);
  menu->setEnabled(shown, true);
}

}  // namespace

void Show::screenShot(const std::string& photoFile) {
  if (roomMenu_) roomMenu_->screenShot(photoFile);
}

void Show::onSnapshotWillCapture() { setMenuShown(boyMenu_.get(), false); }

void Show::onSnapshotTaken() {
  if (duty_.isActive()) duty_.report(this, DUTY_REPORT_Z_ORDER, true);
}

void Show::onSnapshotClosed() {
  setMenuShown(boyMenu_.get(), true);
  if (princess_) princess_->moveAble = true;
}

void Show::onRoomMenuItem(int tag) {
  if (tag == RoomMenu::TAG_AR_CAMERA) showARCamera();
}

void Show::showARCamera() {
  if (!princess_) return;
  const engine::RefPtr<engine::Layer> alone(engine::Layer::create());
  if (!alone) return;
  // Out of the stage without clean-up: her blink goes on once she is back.
  princess_->removeFromParent(false);
  alone->addChild(princess_.get());
  std::string picture;
  if (KQUtils::captureScreen(alone.get(), true)) picture = KQUtils::saveLastScreenShot(false, true);
  if (picture.empty()) engine::logWarning(kTag, "the princess could not be captured for the AR camera");
  else KQUtils::showARCamera(AR_CAMERA_ANSWER_TAG, picture, false, false, false, false,
                             KQBridgeHandler(this, &Show::onARCameraAnswer), false, "");
  toChangeBg();
}

void Show::onARCameraAnswer(int tag, const char* value) {
  if (tag != AR_CAMERA_ANSWER_TAG || !value || !*value) return;
  screenShot(value);
}
