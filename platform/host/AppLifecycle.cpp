/*
 * Keeps the two switches paired through background_, so a repeated or unpaired event changes
 * nothing, and carries musicPausedHere_ from one to the other.
 */
#include "platform/host/AppLifecycle.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"

namespace platform {

void AppLifecycle::enterBackground() {
  if (background_) return;
  background_ = true;
  engine::Director::shared().pause();
  engine::AudioEngine& audio = engine::audioEngine();
  // Read before pausing: music not playing at this point leaves the flag false, so the return does
  // not start it.
  musicPausedHere_ = audio.isMusicPlaying();
  if (musicPausedHere_) audio.pauseMusic();
  audio.pauseAllEffects();
  app_.applicationDidEnterBackground();
}

void AppLifecycle::enterForeground() {
  if (!background_) return;
  background_ = false;
  app_.applicationWillEnterForeground();
  engine::Director::shared().resume();
  engine::AudioEngine& audio = engine::audioEngine();
  if (musicPausedHere_) audio.resumeMusic();
  musicPausedHere_ = false;
  audio.resumeAllEffects();
}

}  // namespace platform
