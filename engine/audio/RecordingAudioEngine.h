// Wraps another audio engine and remembers what the game asked of it: every
// call in order, the music state and the effects started and not yet stopped.
// Tests install it to assert on sounds. Owns nothing; engine thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

class RecordingAudioEngine : public AudioEngine {
 public:
  enum class Op {
    PlayMusic, StopMusic, PauseMusic, ResumeMusic, MusicVolume,
    PreloadEffect, PlayEffect, StopEffect, StopAllEffects, PauseAllEffects,
    ResumeAllEffects, UnloadEffect, EffectsVolume, End
  };
  // One call: the file and id where the call has them, the loop flag of a
  // play, and the volume in force for its kind (music or effects) after it.
  struct Call {
    Op op;
    std::string file;
    int id = 0;
    bool loop = false;
    float volume = 1;
  };
  struct LiveEffect {
    std::string file;
    bool loop = false;
  };

  // `inner` receives every call (it must outlive this object).
  explicit RecordingAudioEngine(AudioEngine& inner) : inner_(inner) {}

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override { return inner_.isMusicPlaying(); }
  void setMusicVolume(float volume) override;
  float musicVolume() const override { return inner_.musicVolume(); }

  void preloadEffect(const std::string& file) override;
  int playEffect(const std::string& file, bool loop) override;
  void stopEffect(int id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void unloadEffect(const std::string& file) override;
  void setEffectsVolume(float volume) override;
  float effectsVolume() const override { return inner_.effectsVolume(); }
  void end() override;

  // --- What tests read ------------------------------------------------------------
  const std::vector<Call>& calls() const { return calls_; }
  // Files of every effect play, in order.
  std::vector<std::string> playedEffects() const;
  int playCount(const std::string& file) const;
  // The last track started ("" before any); whether it loops; stopped/paused
  // as the game asked (independent of the device having finished it).
  const std::string& musicFile() const { return musicFile_; }
  bool musicLoops() const { return musicLoop_; }
  bool musicStarted() const { return musicStarted_; }
  bool musicPaused() const { return musicPaused_; }
  // Effects started and not stopped by the game, by id (loops stay until
  // stopped; one-shots stay too, since the device's end is not tracked here).
  const std::map<int, LiveEffect>& liveEffects() const { return live_; }
  bool effectsPaused() const { return effectsPaused_; }
  void clear() { calls_.clear(); }

 private:
  void record(Op op, const std::string& file = {}, int id = 0, bool loop = false);
  void dropLive(const std::string& file);

  AudioEngine& inner_;
  std::vector<Call> calls_;
  std::map<int, LiveEffect> live_;
  std::string musicFile_;
  bool musicLoop_ = false;
  bool musicStarted_ = false;
  bool musicPaused_ = false;
  bool effectsPaused_ = false;
};

}  // namespace engine
