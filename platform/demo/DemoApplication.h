// The application the host runs until the game's shell exists: one scene with
// a coloured backdrop and a marker that jumps to every touch and follows the
// drag, with a click sound over looping music. Back quits, menu swaps the
// backdrop colour.
// Created and owned by main (or a test); engine thread only.
#pragma once

#include "engine/math/Color.h"
#include "engine/platform/Application.h"

namespace platform {

class DemoApplication : public engine::Application {
 public:
  static constexpr engine::Color3B BACKDROP{255, 214, 230};
  static constexpr engine::Color3B BACKDROP_ALTERNATE{200, 230, 255};
  static constexpr engine::Color3B MARKER{140, 60, 200};
  static constexpr float MARKER_SIDE = 96;
  static constexpr const char* CLICK_SOUND = "sound/button.mp3";
  static constexpr const char* MUSIC = "sound/background1.mp3";

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

}  // namespace platform
