// KQUtils: sound by effect key and the background tune, over the engine's
// audio engine. The two mute switches live in the user-default store; the
// game mutes by volume 0 so that muted effects still play and return ids.
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/files/UserDefaults.h"
#include "toolkit/KQUtils.h"

// For both switches -1 means not yet read from the store; after loading they hold 0 or 1.
int KQUtils::s_bgMusicMute = -1;
int KQUtils::s_effectMute = -1;
bool KQUtils::s_volume0Mute = true;
float KQUtils::s_bgMusicVolume = 1.0f;
std::string KQUtils::s_currentBGMusic;
// Tells that a tune is wanted, not that it can be heard: it stays true through mute and
// pauseMusic, and stopBackgroundMusic clears it.
bool KQUtils::s_bgMusicIsPlaying = false;
// Matters when muting pauses the tune instead of setting volume 0. False means the paused tune can
// be resumed; true means the current file has to be played anew.
bool KQUtils::s_bgMusicChanged = true;
// Runs parallel to s_effectVector: entry i of one belongs to entry i of the other, so both must
// grow and shrink together.
std::vector<std::string> KQUtils::s_effectKeyVector;
std::vector<std::string> KQUtils::s_effectVector;

namespace {

constexpr const char* kMusicMuteKey = "isBGMusicMute";
constexpr const char* kEffectMuteKey = "isEffectMute";

// Reads a switch from the store on first use (missing = 0, not muted).
int loadSwitch(int& value, const char* key) {
  // Any stored value other than 0 counts as on and is cached as 1, so callers can compare with 1.
  if (value < 0) value = engine::UserDefaults::shared().getInt(key, 0) != 0 ? 1 : 0;
  return value;
}

void storeSwitch(int& value, const char* key, bool on) {
  // The cached value changes together with the store, so later reads need no access to it; the
  // flush writes the choice out at once.
  value = on ? 1 : 0;
  engine::UserDefaults& store = engine::UserDefaults::shared();
  store.setInt(key, value);
  store.flush();
}

// Asks through the getter, which loads the switch first; the raw field could still be -1 here.
bool musicMuted() { return KQUtils::getIsBGMusicMute() == 1; }
bool effectsMuted() { return KQUtils::getIsEffectMute() == 1; }

}  // namespace

// ---- Switches ------------------------------------------------------------------

int KQUtils::getIsBGMusicMute() { return loadSwitch(s_bgMusicMute, kMusicMuteKey); }
int KQUtils::getIsEffectMute() { return loadSwitch(s_effectMute, kEffectMuteKey); }

void KQUtils::setIsBGMusicMute(bool on) {
  // An unchanged switch ends the call, so repeated calls neither write to the store nor disturb
  // the audio.
  if ((getIsBGMusicMute() == 1) == on) return;
  storeSwitch(s_bgMusicMute, kMusicMuteKey, on);
  if (!s_bgMusicIsPlaying) return;
  engine::AudioEngine& audio = engine::audioEngine();
  if (on) {
    if (s_volume0Mute) audio.setMusicVolume(0);
    else audio.pauseMusic();
    // Marks the muted tune as resumable. If playBackgroundMusic or pauseMusic runs while muted, it
    // sets the flag back to true, and unmuting in pause mode then plays s_currentBGMusic instead
    // of resuming the old tune.
    s_bgMusicChanged = false;
  } else if (s_volume0Mute) {
    audio.setMusicVolume(s_bgMusicVolume);
  } else if (!s_bgMusicChanged) {
    audio.resumeMusic();
  } else {
    // Reached in pause mode when the tune changed during the mute: mute during a.mp3, request
    // b.mp3, unmute, and b.mp3 starts here.
    audio.playMusic(s_currentBGMusic, true);
  }
}

void KQUtils::setIsEffectMute(bool on) {
  if ((getIsEffectMute() == 1) == on) return;
  storeSwitch(s_effectMute, kEffectMuteKey, on);
  engine::AudioEngine& audio = engine::audioEngine();
  if (on) {
    if (s_volume0Mute) audio.setEffectsVolume(0);
    else audio.pauseAllEffects();
  } else {
    if (s_volume0Mute) audio.setEffectsVolume(1);
    else audio.resumeAllEffects();
  }
}

// Stores only the way of muting and does not convert a mute already in force, so choose it before
// the first mute.
void KQUtils::setVolume0ToMute(bool on) { s_volume0Mute = on; }

// ---- Music ---------------------------------------------------------------------

void KQUtils::setBackgroundMusicVolume(float volume) {
  s_bgMusicVolume = volume;
  // The volume is remembered in any case but held back during a volume-0 mute: setting 0.4 then
  // stays silent, and unmuting a playing tune applies 0.4.
  if (!(s_volume0Mute && musicMuted())) engine::audioEngine().setMusicVolume(volume);
}

float KQUtils::getBackgroundMusicVolume() { return s_bgMusicVolume; }

void KQUtils::playBackgroundMusic(const std::string& file) {
  // File and flags are recorded before the mute test, so a tune requested while muted in pause
  // mode is known when the switch goes off.
  s_currentBGMusic = file;
  s_bgMusicChanged = true;
  s_bgMusicIsPlaying = true;
  engine::AudioEngine& audio = engine::audioEngine();
  if (musicMuted()) {
    if (!s_volume0Mute) return;
    audio.setMusicVolume(0);
  }
  audio.playMusic(file, true);
}

void KQUtils::stopBackgroundMusic() {
  if (!s_bgMusicIsPlaying) return;
  engine::audioEngine().stopMusic();
  s_bgMusicIsPlaying = false;
}

void KQUtils::pauseMusic() {
  // Set ahead of the mute test, because unmuting must then play the tune anew even if this call
  // returns early.
  s_bgMusicChanged = true;
  if (musicMuted()) return;
  engine::AudioEngine& audio = engine::audioEngine();
  // The tune is stopped, not paused, but s_bgMusicIsPlaying stays true; that is how resumeMusic
  // knows to play the current file again.
  if (s_bgMusicIsPlaying) audio.stopMusic();
  audio.stopAllEffects();
}

void KQUtils::resumeMusic() {
  if (musicMuted() || !s_bgMusicIsPlaying) return;
  engine::audioEngine().playMusic(s_currentBGMusic, true);
}

// Both calls go straight to the engine, without looking at the mute switch or changing the flags
// that pauseMusic and resumeMusic rely on.
void KQUtils::pauseBackgroundMusic() { engine::audioEngine().pauseMusic(); }
void KQUtils::resumeBackgroundMusic() { engine::audioEngine().resumeMusic(); }

void KQUtils::restoreSoundAfterInterruption() {
  engine::AudioEngine& audio = engine::audioEngine();
  if (s_volume0Mute) {
    // Only unmuted channels get their volume back; a muted one is left alone.
    if (!musicMuted()) audio.setMusicVolume(s_bgMusicVolume);
    if (!effectsMuted()) audio.setEffectsVolume(1);
  } else {
    audio.resumeMusic();
    audio.resumeAllEffects();
  }
}

// ---- Effects -------------------------------------------------------------------

void KQUtils::addEffect(const std::string& file) { addEffect(getFileBaseName(file), file); }

void KQUtils::addEffect(const std::string& key, const std::string& file) {
  // Keys are not checked for duplicates; lookup returns the first match, so a later entry with the
  // same key is reachable by index only.
  s_effectKeyVector.push_back(key);
  s_effectVector.push_back(file);
  engine::audioEngine().preloadEffect(file);
}

void KQUtils::addEffectOnce(const std::string& file) {
  const std::string key = getFileBaseName(file);
  // Compares base names, so sfx/hit.wav and ui/hit.wav count as the same effect and the second is
  // not added.
  if (getEffectIndexByKey(key) < 0) addEffect(key, file);
}

void KQUtils::clearEffect() {
  engine::AudioEngine& audio = engine::audioEngine();
  // The files are unloaded before the lists that name them are emptied. Indices obtained earlier
  // are no longer valid afterwards.
  for (const std::string& file : s_effectVector) audio.unloadEffect(file);
  s_effectKeyVector.clear();
  s_effectVector.clear();
}

// Unloads the sound but keeps its key and file in the lists, so the indices of the other effects
// do not shift.
void KQUtils::releaseEffect(const std::string& file) { engine::audioEngine().unloadEffect(file); }

int KQUtils::getEffectIndexByKey(const std::string& key) {
  for (size_t i = 0; i < s_effectKeyVector.size(); ++i) {
    if (s_effectKeyVector[i] == key) return static_cast<int>(i);
  }
  return -1;
}

// An unknown key becomes index -1, which the range check in playEffectForceByIndex turns into the
// result -1.
int KQUtils::playEffect(const std::string& key, bool loop) { return playEffectByIndex(getEffectIndexByKey(key), loop); }

int KQUtils::playEffectForce(const std::string& key, bool loop) {
  return playEffectForceByIndex(getEffectIndexByKey(key), loop);
}

int KQUtils::playEffectByIndex(int index, bool loop) {
  if (effectsMuted()) {
    // In pause mode a muted effect is not started at all; in volume mode it starts at volume 0 and
    // still returns an id that stopEffect can use.
    if (!s_volume0Mute) return -1;
    engine::audioEngine().setEffectsVolume(0);
  }
  return playEffectForceByIndex(index, loop);
}

int KQUtils::playEffectForceByIndex(int index, bool loop) {
  // The same -1 reports a bad index here and a suppressed effect in playEffectByIndex. Neither is
  // an id to stop.
  if (index < 0 || index >= static_cast<int>(s_effectVector.size())) return -1;
  return engine::audioEngine().playEffect(s_effectVector[static_cast<size_t>(index)], loop);
}

void KQUtils::stopEffect(int id) { engine::audioEngine().stopEffect(id); }
void KQUtils::stopAllEffect() { engine::audioEngine().stopAllEffects(); }

void KQUtils::resetSoundState() {
  // Back to unread, so the next query loads the switch from the store again. This method resets
  // the fields alone: it neither stops sounds nor changes the stored switches.
  s_bgMusicMute = -1;
  s_effectMute = -1;
  s_volume0Mute = true;
  s_bgMusicVolume = 1.0f;
  s_currentBGMusic.clear();
  s_bgMusicIsPlaying = false;
  s_bgMusicChanged = true;
  s_effectKeyVector.clear();
  s_effectVector.clear();
}
