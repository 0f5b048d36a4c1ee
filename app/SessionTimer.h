// The object the shell schedules its session call-backs on: two seconds
// after launch, and two seconds after a return from a long background stay,
// it sends the session requests (more-games refresh, rating check).
#pragma once

#include "engine/base/Ref.h"

class SessionTimer : public engine::Ref {
 public:
  SessionTimer() = default;
  ~SessionTimer() override;

  static constexpr float DELAY_SECONDS = 2.0f;

  void sessionStart();
  void sessionResume();
  void onSessionStartTimer(float dt);
  void onSessionResumeTimer(float dt);

  // The two session requests, in order: the more-games refresh, then the rating check.
  static void sendSessionRequests();
};
