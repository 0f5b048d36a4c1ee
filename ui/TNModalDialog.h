// TNModalDialog: puts a touchable node in front of the scene as a modal
// dialog. A black mask fades in over the whole window, the content pops or
// zooms in, and while shown the dialog (asked before every other node)
// swallows every touch outside the content, reporting a tap there as its own
// click. Owned by its scene; engine thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/ColorLayer.h"
#include "toolkit/KQLayer.h"

enum TNModalDialogAnimationType {
  // Overshoot and settle.
  TNModalDialogAnimationTypePop = 1,
  // Eased scale with a back ease.
  TNModalDialogAnimationTypeZoom = 2,
};

class TNModalDialog : public KQLayer {
 public:
  static constexpr int TOUCH_PRIORITY = -99999;
  static constexpr int CONTENT_TOUCH_PRIORITY = -127;
  static constexpr uint8_t MASK_OPACITY = 150;
  // Mask opacity change per second of fading.
  static constexpr float MASK_FADE_SPEED = 300;
  static constexpr float FADE_TICK = 0.01f;
  // After close: hidden after this many seconds, removed (when asked) after the next.
  static constexpr float HIDE_DELAY = 0.6f;
  static constexpr float REMOVE_DELAY = 0.7f;

  // A hidden dialog around `content`; null without content.
  static TNModalDialog* create(KQBase* content);

  virtual void doShowAnimation(int type);
  virtual void doCloseAnimation(int type);
  virtual bool init(KQBase* content);
  // Claims a touch only while shown, enabled and outside the content.
  bool touchBegan(const engine::Touch& touch) override;
  // Shows the dialog with the animation type; nothing when already visible.
  virtual void show(TNModalDialogAnimationType type) { show(static_cast<int>(type)); }
  // Any value other than 1 animates as 2.
  virtual void show(int type);
  // Hides the dialog; with `remove` it leaves its parent afterwards. Nothing
  // when not showing.
  virtual void close(bool remove);

  // Whether the content is enabled, which it is exactly while shown.
  bool isShowing() const;
  // The handler of a tap outside the content: (dialog, touch).
  template <class U>
  void setOnClickOutside(U* target, void (U::*fn)(engine::Node*, const engine::Touch&)) {
    setOnClick(target, fn);
  }
  void stopFadeTimer();

  KQBase* getContent() const { return content_; }
  engine::ColorLayer* getMask() const { return mask_.get(); }
  int getAnimationType() const { return animationType_; }

  // Outside the content counts as the dialog.
  bool containsTouchLocation(const engine::Touch& touch) override;
  void touchMoved(const engine::Touch& touch) override;
  void touchEnded(const engine::Touch& touch) override;
  void touchCancelled(const engine::Touch& touch) override;

 private:
  using KQLayer::init;
  void onFadeInTimer(float dt);
  void onFadeOutTimer(float dt);
  void setMaskOpacity(float opacity);
  // Whether `touch` is the one the dialog follows as a possible click.
  bool isTrackedTouch(const engine::Touch& touch) const { return touch.getID() == clickTouchId_; }

  engine::RefPtr<engine::Node> contentNode_;
  KQBase* content_ = nullptr;  // the KQBase of contentNode_
  engine::RefPtr<engine::ColorLayer> mask_;
  float maskOpacity_ = 0;
  uint8_t contentOpacity_ = 255;
  int animationType_ = TNModalDialogAnimationTypeZoom;
  // The touch that may become a click outside; further touches outside are
  // swallowed without events.
  int clickTouchId_ = -1;
};
