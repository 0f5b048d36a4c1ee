// ChangeRoom: stage 1 of the show, the changing room with its twinkling
// mirror lights; a worn tiara gets its blinking light on the princess.
// Engine thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "scenes/show/ShowStage.h"

class KQSprite;

class ChangeRoom : public ShowStage {
 public:
  static constexpr const char* LAYOUT_FILE = "show/changeRoom/changeroom_1.json";
  static constexpr const char* FLICKER_FILE = "show/changeRoom/flicker.png";
  static constexpr int FLICKER_Z_ORDER = 10;
  static constexpr int TIARA_LIGHT_Z_ORDER = 100;

  // The blinking light of tiara number i + 1, in the princess layer; none
  // when that tiara has no light picture.
  void tiaraLight(int index);
  KQSprite* getTiaraLight() const { return tiaraLight_.get(); }

 protected:
  const char* layoutFile() const override { return LAYOUT_FILE; }
  int layoutZOrder() const override { return 1; }
  void initDecorations() override;
  void initModel() override;
  bool purgesOnAppearance() const override { return false; }

 private:
  // The princess layer owns the light; it stays there when this stage goes.
  engine::WeakRef<KQSprite> tiaraLight_;
};
