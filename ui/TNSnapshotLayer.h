// TNSnapshotLayer: the photo view after a snapshot of a room: a white camera
// flash, then the captured picture in a picture frame with a close button in
// the frame's corner and a row of share buttons under the picture. It reports
// button clicks to the scene, which does the sharing. While shown it takes
// every touch no button claims. Lives hidden in its scene for the scene's
// lifetime; engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Handler.h"
#include "engine/base/RefPtr.h"
#include "engine/sprite/Sprite.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQSprite.h"

namespace engine {
class Texture;
}

class TNSnapshotLayer : public KQLayer {
 public:
  // Receives the clicked button (a KQSprite).
  using ButtonHandler = engine::Handler<void(engine::Ref*)>;

  static constexpr int TAG_CLOSE = 3104;
  static constexpr int TOUCH_PRIORITY = -127;
  static constexpr int FLASH_Z_ORDER = 10010;
  static constexpr const char* FRAME_FILE = "snapshotBg.png";
  static constexpr const char* FLASH_FILE = "snapshotEffect.png";
  // A window whose long side exceeds its short side by more than this is wide-screen.
  static constexpr float WIDE_SCREEN_RATIO = 1.8277777f;

  // Null when the frame picture is missing.
  static TNSnapshotLayer* create();
  bool init() override;

  void setOnButtonClick(const ButtonHandler& handler) { handler_ = handler; }
  template <class T, class U>
  void setOnButtonClick(T* target, void (U::*handler)(engine::Ref*)) {
    setOnButtonClick(ButtonHandler(target, handler));
  }
  // A disabled swallowing button; tag 3104 makes it the close button, any
  // other tag appends it to the share buttons. Placed at (x, y) unless both
  // are 0. Null when the picture is missing.
  KQSprite* addButton(const std::string& file, int tag, float scale, float x, float y,
                      const char* selectedMarker, const char* selectedName, int touchPriority);

  // Shows the picture in the frame, after the flash when asked. Without a
  // picture the view closes as by its close button.
  void show(engine::Texture* texture, bool withFlash);
  // Shows a capture of `node` (the rectangle of it; width 0: the visible area).
  void snapShow(engine::Node* node, const engine::Rect& rect, bool withFlash, bool scaleToScreen);
  void snapShow(engine::Node* node, bool withFlash, bool scaleToScreen);
  void snapShow(const std::string& file, bool withFlash);
  // Hides the layer and its controls; with notify the handler gets the close button.
  void hide(bool notify);
  void setControlVisibleEnabled(bool on);
  void playCameraEffect();

  static bool isWideScreenDevice();
  // The size the frame is fitted to: (1363, 768) on wide screens, else the visible size.
  static engine::Size referenceSize();
  void setScaleToWidth(float scale) { scaleToWidth_ = scale; }
  void setScaleToHeight(float scale) { scaleToHeight_ = scale; }
  float getScaleToWidth() const { return scaleToWidth_; }
  float getScaleToHeight() const { return scaleToHeight_; }

  engine::Sprite* getFrame() const { return frame_.get(); }
  engine::Sprite* getPhoto() const { return photo_.get(); }
  engine::Sprite* getFlash() const { return flash_.get(); }
  KQSprite* getCloseButton() const { return closeButton_.get(); }
  const std::vector<engine::RefPtr<KQSprite>>& getButtons() const { return buttons_; }

  // Remembers which share buttons are visible now: one hidden now stays
  // hidden whenever the controls are shown.
  void onEnter() override;

 private:
  void onButtonClick(engine::Node* button, const engine::Touch& touch);
  void onCameraEffectDone() { setControlVisibleEnabled(true); }
  // The share buttons centred between the photo's bottom and the frame's bottom band.
  void placeButtons(const engine::Rect& photo, const engine::Rect& frame, float frameScaleY);
  static bool isRememberedHidden(const KQSprite& button);

  engine::RefPtr<engine::Sprite> frame_;
  engine::RefPtr<engine::Sprite> photo_;
  engine::RefPtr<engine::Sprite> flash_;
  engine::RefPtr<KQSprite> closeButton_;
  std::vector<engine::RefPtr<KQSprite>> buttons_;
  float scaleToWidth_ = 1;
  float scaleToHeight_ = 1;
  ButtonHandler handler_;
};
