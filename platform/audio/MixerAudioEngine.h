// The desktop audio engine on SDL2_mixer: MP3, WAV and OGG, music streamed,
// effects decoded once and mixed on channels that grow as plays overlap.
// Owned by the host; engine thread only (the mixer's own thread is internal).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

// Turns a file name the game uses ("sound/button.mp3") into a path to open.
using AudioPathResolver = std::function<std::string(const std::string&)>;

class MixerAudioEngine : public engine::AudioEngine {
 public:
  explicit MixerAudioEngine(AudioPathResolver resolve);
  ~MixerAudioEngine() override;
  MixerAudioEngine(const MixerAudioEngine&) = delete;
  MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

  // Opens the sound device; false (with a log line) when there is none.
  bool open();

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override;
  void setMusicVolume(float volume) override;
  float musicVolume() const override { return musicVolume_; }

  void preloadEffect(const std::string& file) override;
  int playEffect(const std::string& file, bool loop) override;
  void stopEffect(int id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void unloadEffect(const std::string& file) override;
  void setEffectsVolume(float volume) override;
  float effectsVolume() const override { return effectsVolume_; }
  void end() override;

 private:
  // The decoded effect, or null when it cannot be loaded (logged once).
  Mix_Chunk* chunkFor(const std::string& file);
  // A free channel, allocating more when every one is busy; -1 if none.
  int freeChannel();
  void freeMusic();

  AudioPathResolver resolve_;
  bool opened_ = false;
  Mix_Music* music_ = nullptr;
  std::string musicFile_;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_set<std::string> unreadable_;
  std::vector<int> channelIds_;  // effect id playing on each channel, 0 = none
  int lastEffectId_ = 0;
};

// The mixer engine when a sound device opens, otherwise a silent engine
// (with a log line saying so).
std::unique_ptr<engine::AudioEngine> createDesktopAudioEngine(AudioPathResolver resolve);

}  // namespace platform
