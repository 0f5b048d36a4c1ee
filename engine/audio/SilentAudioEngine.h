// An audio engine that plays nothing but keeps the state a caller can query
// (music playing and volumes) and hands out increasing effect ids. Used when
// no sound device is available. Owned by whoever installs it; engine thread.
#pragma once

#include "engine/audio/AudioEngine.h"

namespace engine {

class SilentAudioEngine : public AudioEngine {
 public:
  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override { musicPlaying_ = false; }
  void pauseMusic() override { musicPaused_ = true; }
  void resumeMusic() override { musicPaused_ = false; }
  bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
  void setMusicVolume(float volume) override { musicVolume_ = clampVolume(volume); }
  float musicVolume() const override { return musicVolume_; }

  void preloadEffect(const std::string&) override {}
  int playEffect(const std::string&, bool) override { return ++lastEffectId_; }
  void stopEffect(int) override {}
  void stopAllEffects() override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void unloadEffect(const std::string&) override {}
  void setEffectsVolume(float volume) override { effectsVolume_ = clampVolume(volume); }
  float effectsVolume() const override { return effectsVolume_; }

  void end() override { musicPlaying_ = musicPaused_ = false; }

 private:
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  int lastEffectId_ = 0;
};

}  // namespace engine
