/*
 * Delays the session requests through the director's scheduler, with separate call-backs for
 * launch and for a return, both ending in sendSessionRequests.
 */
#include "app/SessionTimer.h"

#include "scenes/common/AppSettings.h"
#include "engine/scene/Director.h"
#include "toolkit/KQUtils.h"

namespace {
engine::Scheduler& scheduler() { return engine::Director::shared().getScheduler(); }
}  // namespace

// The scheduled call-backs hold this object's address, so they must be gone before it is.
SessionTimer::~SessionTimer() { scheduler().unscheduleAllForTarget(this); }

void SessionTimer::sessionStart() {
  scheduler().schedule({this, &SessionTimer::onSessionStartTimer}, 0, 0, DELAY_SECONDS, false, this);
}

void SessionTimer::sessionResume() {
  scheduler().schedule({this, &SessionTimer::onSessionResumeTimer}, 0, 0, DELAY_SECONDS, false, this);
}

void SessionTimer::onSessionStartTimer(float) { sendSessionRequests(); }

void SessionTimer::onSessionResumeTimer(float) {
  // The return call-back removes its own entry before it sends anything.
  scheduler().unschedule({this, &SessionTimer::onSessionResumeTimer});
  sendSessionRequests();
}

void SessionTimer::sendSessionRequests() {
  KQUtils::updateMoreGameData("", true, app_settings::MORE_GAMES_SERVICE_ID);
  KQUtils::checkRatingOnStartup(nullptr, app_settings::RATING_MESSAGE, app_settings::STORE_LINK, false);
}
