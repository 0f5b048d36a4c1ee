// The sound interface the game plays through: one music track and any number
// of overlapping effects, each effect play identified by an id. The host owns
// the implementation and installs it with setAudioEngine. Engine thread only.
#pragma once

#include <string>

namespace engine {

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  // --- Music: one track at a time -------------------------------------------
  // Starts `file` from its beginning, replacing any running track.
  virtual void playMusic(const std::string& file, bool loop) = 0;
  // Stops the track; its data stays loaded for the next play.
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  // True while a track is started, not stopped, not paused and not finished.
  virtual bool isMusicPlaying() const = 0;
  // 0 (silent) to 1 (full); values outside are clamped.
  virtual void setMusicVolume(float volume) = 0;
  virtual float musicVolume() const = 0;

  // --- Effects ------------------------------------------------------------------
  // Loads `file` so the first play does not stall.
  virtual void preloadEffect(const std::string& file) = 0;
  // Starts `file` and returns its id (> 0), also when the file cannot be
  // played: callers keep ids to stop loops later, so they always get one.
  virtual int playEffect(const std::string& file, bool loop) = 0;
  // Ids that ended or never played are ignored.
  virtual void stopEffect(int id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  // Stops every play of `file` and drops its data.
  virtual void unloadEffect(const std::string& file) = 0;
  // 0 to 1, applied to every effect, playing or later.
  virtual void setEffectsVolume(float volume) = 0;
  virtual float effectsVolume() const = 0;

  // Stops everything and drops all loaded data (the application's shutdown).
  virtual void end() = 0;
};

// Clamps a volume to 0..1.
float clampVolume(float volume);

// The audio engine the game uses. Never null: until the host installs one,
// a silent engine answers every call.
AudioEngine& audioEngine();
// Installs `engine` (not owned; null restores the silent one).
void setAudioEngine(AudioEngine* engine);

}  // namespace engine
