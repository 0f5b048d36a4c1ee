/*
 * Forwards each command to the inner engine, updates its own picture of music and effects, then
 * appends an entry to the call list through record. The inner call comes first because record
 * reads the volume back from that engine, and a play needs the id it returns. The lists and counts
 * of plays work from the call list alone, so clearing it resets them, while the music state and
 * live effects stay.
 */
#include "engine/audio/RecordingAudioEngine.h"

namespace engine {

void RecordingAudioEngine::record(Op op, const std::string& file, int id, bool loop) {
  // Ops outside this list, End included, are recorded with the effects volume.
  const bool musicOp = op == Op::PlayMusic || op == Op::StopMusic || op == Op::PauseMusic ||
                       op == Op::ResumeMusic || op == Op::MusicVolume;
  // The volume is read back, not taken from the request: with an inner engine that clamps, asking
  // for 1.5 records 1.
  calls_.push_back({op, file, id, loop, musicOp ? inner_.musicVolume() : inner_.effectsVolume()});
}

void RecordingAudioEngine::playMusic(const std::string& file, bool loop) {
  inner_.playMusic(file, loop);
  musicFile_ = file;
  musicLoop_ = loop;
  musicStarted_ = true;
  musicPaused_ = false;
  record(Op::PlayMusic, file, 0, loop);
}

void RecordingAudioEngine::stopMusic() {
  inner_.stopMusic();
  musicStarted_ = musicPaused_ = false;
  // The file name outlives the stop, so this entry names the last track started.
  record(Op::StopMusic, musicFile_);
}

void RecordingAudioEngine::pauseMusic() {
  inner_.pauseMusic();
  // Pausing with no track started leaves the flag false.
  musicPaused_ = musicStarted_;
  record(Op::PauseMusic, musicFile_);
}

void RecordingAudioEngine::resumeMusic() {
  inner_.resumeMusic();
  musicPaused_ = false;
  record(Op::ResumeMusic, musicFile_);
}

void RecordingAudioEngine::setMusicVolume(float volume) {
  inner_.setMusicVolume(volume);
  record(Op::MusicVolume);
}

void RecordingAudioEngine::preloadEffect(const std::string& file) {
  inner_.preloadEffect(file);
  record(Op::PreloadEffect, file);
}

int RecordingAudioEngine::playEffect(const std::string& file, bool loop) {
  const int id = inner_.playEffect(file, loop);
  live_[id] = {file, loop};
  record(Op::PlayEffect, file, id, loop);
  return id;
}

void RecordingAudioEngine::stopEffect(int id) {
  inner_.stopEffect(id);
  const auto it = live_.find(id);
  std::string file;
  if (it != live_.end()) {
    // Copied before the erase destroys it; an unknown id is still recorded, with an empty file.
    file = it->second.file;
    live_.erase(it);
  }
  record(Op::StopEffect, file, id);
}

void RecordingAudioEngine::stopAllEffects() {
  inner_.stopAllEffects();
  live_.clear();
  record(Op::StopAllEffects);
}

void RecordingAudioEngine::pauseAllEffects() {
  inner_.pauseAllEffects();
  effectsPaused_ = true;
  record(Op::PauseAllEffects);
}

void RecordingAudioEngine::resumeAllEffects() {
  inner_.resumeAllEffects();
  effectsPaused_ = false;
  record(Op::ResumeAllEffects);
}

void RecordingAudioEngine::dropLive(const std::string& file) {
  for (auto it = live_.begin(); it != live_.end();) {
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
    it = it->second.file == file ? live_.erase(it) : std::next(it);
  }
}

void RecordingAudioEngine::unloadEffect(const std::string& file) {
  inner_.unloadEffect(file);
  dropLive(file);
  record(Op::UnloadEffect, file);
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
  inner_.setEffectsVolume(volume);
  record(Op::EffectsVolume);
}

void RecordingAudioEngine::end() {
  inner_.end();
  live_.clear();
  musicStarted_ = musicPaused_ = effectsPaused_ = false;
  record(Op::End);
}

std::vector<std::string> RecordingAudioEngine::playedEffects() const {
  std::vector<std::string> files;
  for (const Call& call : calls_) {
    if (call.op == Op::PlayEffect) files.push_back(call.file);
  }
  return files;
}

int RecordingAudioEngine::playCount(const std::string& file) const {
  int count = 0;
  for (const Call& call : calls_) count += call.op == Op::PlayEffect && call.file == file;
  return count;
}

}  // namespace engine
