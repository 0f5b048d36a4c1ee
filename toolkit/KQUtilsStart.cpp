// KQUtils: the start call with its first-run markers, the clock, random
// numbers and scene switching.
#include <cstdlib>

#include "engine/files/UserDefaults.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/platform/RandomSeed.h"
#include "engine/scene/Director.h"
#include "toolkit/KQUtils.h"

namespace {
bool s_started = false;
constexpr const char* kFirstRunKey = "_firstRun";
constexpr const char* kFirstRunSecondKey = "_firstRun2";
}  // namespace

void KQUtils::start() {
  s_started = true;
  // From here on the companion part's answers reach the toolkit.
  engine::setBridgeAnswerSink(&KQUtils::onBridgeAnswer);
  // The first launch after installation clears only "_firstRun2", so
  // isFirstRunAfterInstall still answers true during it.
  engine::UserDefaults& store = engine::UserDefaults::shared();
  if (store.getBool(kFirstRunSecondKey, true)) store.setBool(kFirstRunSecondKey, false);
  else store.setBool(kFirstRunKey, false);
  store.flush();
}

bool KQUtils::isStarted() { return s_started; }

bool KQUtils::isFirstRunAfterInstall() { return engine::UserDefaults::shared().getBool(kFirstRunKey, true); }

// The engine's steady clock: only differences are used (sessions, double
// clicks, throttles), and a wall-clock change cannot fake a long absence.
int64_t KQUtils::millisecond() { return engine::clock().milliseconds(); }

void KQUtils::randomize() { engine::reseedRandom(); }

int KQUtils::randomInt(int n) { return n == 0 ? 0 : std::rand() % n; }

void KQUtils::showScene(engine::Scene* scene, float duration) {
  engine::Director::shared().replaceScene(scene, duration);
}

void KQUtils::showScene(engine::Scene* transitionScene) { engine::Director::shared().replaceScene(transitionScene, 0); }

void KQUtils::resetStartState() { s_started = false; }

void KQUtils::resetState() {
  resetSoundState();
  resetStartState();
  resetBridgeState();
  resetDeviceCache();
}
