// KQButton: a touchable sprite with an optional centred text label. With the
// game's click-effect and idle-animation kinds (both 0) it clicks exactly
// like a KQSprite.
#pragma once

#include <string>

#include "engine/text/TextLabel.h"
#include "toolkit/KQSprite.h"

class KQButton : public KQSprite {
 public:
  // Defaults every new button takes at construction.
  static int s_defaultClickEffect;
  static const char* s_defaultClickSound;

  static KQButton* create();
  static KQButton* create(const std::string& file);

  // Shows the label with `text`; null hides it.
  void setTitle(const char* text);
  void setTitleFont(const std::string& fontName);
  void setTitleColor(const engine::Color3B& color);
  void setTitleFontSize(float size);
  // The label, created on first use.
  engine::TextLabel* getTitleControl();

  int getClickEffectKind() const { return clickEffectKind_; }
  int getIdleAnimationKind() const { return idleAnimationKind_; }
  const std::string& getClickSound() const { return clickSound_; }

 private:
  engine::RefPtr<engine::TextLabel> title_;
  int clickEffectKind_ = s_defaultClickEffect;
  int idleAnimationKind_ = 0;
  std::string clickSound_ = s_defaultClickSound;
};
