// The application shell: sets up the display and sound at launch, shows the
// splash, and treats a return from a background stay of 30 s or more as a
// new play session. The host creates the one instance.
#pragma once

#include <cstdint>

#include "app/SessionTimer.h"
#include "engine/platform/Application.h"

class GameApplication : public engine::Application {
 public:
  // A background stay at least this long makes the return a new session.
  static constexpr int64_t SESSION_RESUME_MILLISECONDS = 30000;

  GameApplication() = default;
  ~GameApplication() override;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  SessionTimer& getSessionTimer() { return sessionTimer_; }
  int64_t getBackgroundTimeStamp() const { return backgroundTimeStamp_; }

 private:
  int64_t backgroundTimeStamp_ = 0;
  SessionTimer sessionTimer_;
};
