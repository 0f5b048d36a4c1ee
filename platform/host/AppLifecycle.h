// Moves the application between the foreground and the background in one
// fixed order, so the game's hooks always see the same engine state:
// background = stop the frame loop, pause the sound, then the hook;
// foreground = the hook, then restart the frame loop and the sound.
// Owned by the host; engine thread only.
#pragma once

#include "engine/platform/Application.h"

namespace platform {

class AppLifecycle {
 public:
  explicit AppLifecycle(engine::Application& app) : app_(app) {}

  bool launch() { return app_.applicationDidFinishLaunching(); }
  // Each is ignored when the application is already there.
  void enterBackground();
  void enterForeground();
  bool inBackground() const { return background_; }

 private:
  engine::Application& app_;
  bool background_ = false;
  bool musicPausedHere_ = false;  // only music this object paused is resumed
};

}  // namespace platform
