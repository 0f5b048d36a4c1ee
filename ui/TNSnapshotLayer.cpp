/*
 * Shows a captured picture inside a stretched frame, with a close button and share buttons laid
 * out around it. The snapShow overloads capture a texture and pass it to show, which sizes the
 * frame to the picture, places photo and buttons from the resulting boxes, and then turns the
 * controls on, either directly or when the camera flash has ended. setControlVisibleEnabled is the
 * common switch for frame, photo and buttons; hide uses it to turn them off. Buttons are added
 * beforehand, and their visibility is recorded when the layer enters the scene.
 */
#include "ui/TNSnapshotLayer.h"

#include <algorithm>
#include <cstdint>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "toolkit/KQUtils.h"

namespace {
constexpr const char* kLogTag = "KQUtils";
// What a share button's userData2 remembers about it on entering the scene.
constexpr uintptr_t kRememberedVisible = 1;
// Both marks are nonzero, so a null userData2 means that nothing has been recorded yet.
constexpr uintptr_t kRememberedHidden = 2;

engine::Size windowSize() { return engine::Director::shared().getWinSize(); }
}  // namespace

TNSnapshotLayer* TNSnapshotLayer::create() { return engine::createDefault<TNSnapshotLayer>(); }

bool TNSnapshotLayer::init() {
  if (!KQLayer::init()) return false;
  clickAble = true;
  noClickMoveEffect();
  swallowTouches = true;
  touchPriority = TOUCH_PRIORITY;
  const engine::Size window = windowSize();
  setCustomizeTouchRect(engine::Rect(0, 0, window.width, window.height), false);
  setVisible(false);
  setEnabled(false, true);

  engine::Sprite* frame = engine::Sprite::create(FRAME_FILE);
  engine::Sprite* photo = engine::Sprite::create();
  if (!frame || !photo) {
    engine::logWarning(kLogTag, "%s: %s", "TNSnapshotLayer", "no picture frame, no snapshot view");
    return false;
  }
  frame_ = frame;
  photo_ = photo;
  const engine::Size reference = referenceSize();
  // Factors that bring the unscaled frame to the reference size. show uses the width factor in
  // portrait and the height factor in landscape, and derives the other side from the picture's
  // proportions.
  scaleToWidth_ = reference.width / frame->getContentSize().width;
  scaleToHeight_ = reference.height / frame->getContentSize().height;
  addChild(frame);
  addChild(photo);
  return true;
}

// Works in either orientation, as the longer side is divided by the shorter. 1920 x 1080 gives
// about 1.78 and is not wide; 2400 x 1080 gives about 2.22 and is. A zero side counts as not wide
// and avoids the division.
bool TNSnapshotLayer::isWideScreenDevice() {
  const engine::Size frame = engine::Director::shared().getViewGeometry().frameSize;
  const float longSide = std::max(frame.width, frame.height);
  const float shortSide = std::min(frame.width, frame.height);
  return shortSide > 0 && longSide / shortSide > WIDE_SCREEN_RATIO;
}

engine::Size TNSnapshotLayer::referenceSize() {
  return isWideScreenDevice() ? engine::Size(1363, 768) : engine::Director::shared().getVisibleSize();
}

// ---- Buttons ---------------------------------------------------------------------------

KQSprite* TNSnapshotLayer::addButton(const std::string& file, int tag, float scale, float x, float y,
                                     const char* selectedMarker, const char* selectedName, int touchPriority) {
  KQSprite* button = KQSprite::create(file);
  if (!button) {
    engine::logWarning(kLogTag, "%s: %s", "addButton", file.c_str());
    return nullptr;
  }
  button->setTag(tag);
  button->setScale(scale);
  button->setSelectedSpriteSuffix(selectedMarker, selectedName, false);
  button->touchPriority = touchPriority;
  button->swallowTouches = true;
  button->setOnClick(this, &TNSnapshotLayer::onButtonClick);
  // The pressed picture is the feedback.
  if (selectedMarker && *selectedMarker && selectedName && *selectedName) button->noClickMoveEffect();
  // Stays disabled until setControlVisibleEnabled turns the controls on.
  button->setEnabled(false, true);
  if (tag == TAG_CLOSE) closeButton_ = button;
  else buttons_.emplace_back(button);
  // This position lasts until the next successful show, which places the close button and the
  // share buttons anew.
  if (x != 0 || y != 0) button->setPosition(x, y);
  addChild(button);
  return button;
}

void TNSnapshotLayer::onButtonClick(engine::Node* button, const engine::Touch&) {
  // Hidden without notify, because the handler call below already reports the close button;
  // otherwise it would be reported twice.
  if (button && button->getTag() == TAG_CLOSE) hide(false);
  handler_(button);
}

bool TNSnapshotLayer::isRememberedHidden(const KQSprite& button) {
  // userData2 holds a small number here, not a pointer, so it must never be dereferenced or used
  // for something else on a share button.
  return reinterpret_cast<uintptr_t>(button.getUserData2()) == kRememberedHidden;
}

void TNSnapshotLayer::onEnter() {
  KQLayer::onEnter();
  for (const auto& button : buttons_) {
    // Recorded once per button. hide makes the share buttons invisible, so recording again on a
    // later enter would mark them as hidden for good.
    if (button->getUserData2()) continue;
    button->setUserData2(reinterpret_cast<void*>(button->isVisible() ? kRememberedVisible : kRememberedHidden));
  }
}

void TNSnapshotLayer::setControlVisibleEnabled(bool on) {
  setEnabled(on, true);
  if (closeButton_) {
    closeButton_->setEnabled(on, true);
    closeButton_->setVisible(on);
  }
  for (const auto& button : buttons_) {
    button->setEnabled(on, true);
    button->setVisible(on && !isRememberedHidden(*button));
  }
  frame_->setVisible(on);
  photo_->setVisible(on);
}

// ---- Showing ------------------------------------------------------------------------------

void TNSnapshotLayer::snapShow(engine::Node* node, const engine::Rect& rect, bool withFlash, bool scaleToScreen) {
  show(KQUtils::captureScreen(node, rect, scaleToScreen), withFlash);
}

void TNSnapshotLayer::snapShow(engine::Node* node, bool withFlash, bool scaleToScreen) {
  snapShow(node, engine::Rect(), withFlash, scaleToScreen);
}

void TNSnapshotLayer::snapShow(const std::string& file, bool withFlash) {
  show(KQUtils::captureScreenFromFile(file), withFlash);
}

void TNSnapshotLayer::show(engine::Texture* texture, bool withFlash) {
  // Rejecting empty textures here also keeps the divisions by tw and th below from dividing by
  // zero.
  if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
    engine::logWarning(kLogTag, "%s: %s", "TNSnapshotLayer::show", "no picture to show");
    hide(true);
    return;
  }
  const engine::Size window = windowSize();
  const engine::Size reference = referenceSize();
  const float tw = static_cast<float>(texture->getPixelsWide());
  const float th = static_cast<float>(texture->getPixelsHigh());
  const float fw = frame_->getContentSize().width;
  const float fh = frame_->getContentSize().height;
  const bool portrait = window.width < window.height;
  photo_->initWithTexture(texture);

  float photoScale = 0;
  if (portrait) {
    // The frame takes the reference width, and its height follows the picture's proportions less
    // 15. The photo is scaled to 80 percent of the reference width.
    frame_->setScale(scaleToWidth_, (fw * scaleToWidth_ * th / tw - 15) / fh);
    photoScale = reference.width / tw * 0.8f;
  } else {
    // The same with the height leading. For a 960 x 640 picture and reference, the frame becomes
    // 640 high and 640 * 960 / 640 - 20 = 940 wide, and the photo is scaled by 0.775 to 744 x 496.
    frame_->setScale((fh * scaleToHeight_ * tw / th - 20) / fw, scaleToHeight_);
    photoScale = reference.height / th * 0.775f;
  }
  frame_->setPosition(window.width / 2, window.height / 2);
  // Read after the frame's scale and position are set, since everything below is placed from this
  // box.
  const engine::Rect frame = frame_->getBoundingBox();
  const float sx = frame_->getScaleX();
  const float sy = frame_->getScaleY();
  if (closeButton_) {
    if (portrait) {
      closeButton_->setAnchorPoint({1, 1});
      closeButton_->setPosition(frame.maxX() - 5, frame.maxY());
    } else {
      closeButton_->setAnchorPoint({0.5f, 0.5f});
      // The offsets are multiplied by the frame's scale so that the button stays over the same
      // spot of the stretched picture.
      closeButton_->setPosition(frame.maxX() - 66 * sx, frame.maxY() - 42 * sy);
    }
  }

  photo_->setScale(photoScale);
  // Anchored at the middle of its top edge, so the y set below is where the photo's top lies. In
  // landscape 40 percent of the spare height goes above the photo: with 144 spare, 57.6 above and
  // 86.4 below, where the buttons go.
  photo_->setAnchorPoint({0.5f, 1});
  const float photoWidth = tw * photoScale;
  const float photoHeight = th * photoScale;
  // Portrait: the gap above the photo is half the frame's side margin.
  const float top = portrait ? frame.maxY() - ((frame.size.width - 16 * sx) - photoWidth) / 2
                             : frame.maxY() - (frame.size.height - photoHeight) * 0.4f;
  photo_->setPosition(window.width / 2, top);
  placeButtons(photo_->getBoundingBox(), frame, sy);

  // The side derived from the picture can outgrow the reference, and then the whole layer shrinks:
  // a frame 1200 wide against 960 gives 0.8. The last branch undoes the shrinking of an earlier
  // picture.
  if (frame.size.width > reference.width) setScale(reference.width / frame.size.width);
  else if (frame.size.height > reference.height) setScale(reference.height / frame.size.height);
  else setScale(1);

  setVisible(true);
  if (withFlash) playCameraEffect();
  else setControlVisibleEnabled(true);
}

void TNSnapshotLayer::placeButtons(const engine::Rect& photo, const engine::Rect& frame, float frameScaleY) {
  if (buttons_.empty()) return;
  const float y = photo.minY() - (photo.minY() - (frame.minY() + 34 * frameScaleY)) / 2;
  if (buttons_.size() == 1) {
    KQSprite& button = *buttons_.front();
    // A single button sits at the right, its edge 20 inside the photo's.
    button.setPosition(photo.maxX() - button.getBoundingBox().size.width / 2 - 20, y);
    return;
  }
  float total = 0;
  for (const auto& button : buttons_) total += button->getBoundingBox().size.width;
  // Equal gaps between the buttons and at both ends: three buttons 100 wide under a photo 744 wide
  // get gaps of 111 and centres at 161, 372 and 583 from its left edge. Buttons remembered as
  // hidden keep their slot.
  const float gap = (photo.size.width - total) / static_cast<float>(buttons_.size() + 1);
  float x = photo.minX();
  for (const auto& button : buttons_) {
    const float width = button->getBoundingBox().size.width;
    x += gap;
    button->setPosition(x + width / 2, y);
    x += width;
  }
}

void TNSnapshotLayer::hide(bool notify) {
  setVisible(false);
  setControlVisibleEnabled(false);
  if (notify && closeButton_) handler_(closeButton_.get());
}

void TNSnapshotLayer::playCameraEffect() {
  const engine::Size window = windowSize();
  // The flash sprite is created on first use and kept for later snapshots.
  if (!flash_) {
    engine::Sprite* flash = engine::Sprite::create(FLASH_FILE);
    if (!flash) {
      engine::logWarning(kLogTag, "%s: %s", "playCameraEffect", "no flash picture, the photo shows at once");
      setControlVisibleEnabled(true);
      return;
    }
    flash->setPosition(window.width / 2, window.height / 2 - getPositionY());
    flash->setScale(5);
    addChild(flash, FLASH_Z_ORDER);
    flash_ = flash;
  }
  setControlVisibleEnabled(false);
  // A sequence left from an earlier snapshot would otherwise bring the controls back too early.
  // The earlier run also left the sprite hidden and faded out, so both are reset before it starts
  // again.
  flash_->stopAllActions();
  flash_->setVisible(true);
  flash_->setOpacity(255);
  // The controls return after 0.25 + 0.3 = 0.55 seconds.
  flash_->runAction(engine::Sequence::create({engine::FadeOut::create(0.25f), engine::Hide::create(),
                                              engine::DelayTime::create(0.3f),
                                              engine::CallFunc::create(this, &TNSnapshotLayer::onCameraEffectDone)}));
}
