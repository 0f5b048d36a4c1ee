#include "app/GameApplication.h"

#include "app/GameScenes.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "app/Splash.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "toolkit/KQUtils.h"

namespace {
constexpr float kFrameInterval = 1.0f / 60.0f;
constexpr float kMusicVolume = 0.7f;
}  // namespace

GameApplication::~GameApplication() {
  engine::audioEngine().end();
  // The paint layers hold GL objects: they go while the GL context still exists.
  g_makeUpArray.clear();
}

bool GameApplication::applicationDidFinishLaunching() {
  // The host has handed the GL view to the director; the director keeps the
  // 768 x 1024 design size under the no-border policy.
  engine::Director& director = engine::Director::shared();
  TO_SCALE_WIDTH = director.getVisibleSize().width / DESIGN_WIDTH;
  director.setAnimationInterval(kFrameInterval);
  registerGameScenes();
  director.runWithScene(Splash::scene());
  sessionTimer_.sessionStart();
  KQUtils::setVolume0ToMute(true);
  KQUtils::setBackgroundMusicVolume(kMusicVolume);
  Common::loadEffect();
  KQUtils::start();
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  engine::Director::shared().pause();
  KQUtils::pauseMusic();
  backgroundTimeStamp_ = KQUtils::millisecond();
}

void GameApplication::applicationWillEnterForeground() {
  engine::Director::shared().resume();
  Common::loadEffect();
  KQUtils::resumeMusic();
  const int64_t elapsed = KQUtils::millisecond() - backgroundTimeStamp_;
  if (elapsed < SESSION_RESUME_MILLISECONDS) {
    engine::logDebug("KQUtils", "%s: %s %d", "applicationWillEnterForeground", "session resume less than:",
                     static_cast<int>(SESSION_RESUME_MILLISECONDS));
    return;
  }
  sessionTimer_.sessionResume();
}
