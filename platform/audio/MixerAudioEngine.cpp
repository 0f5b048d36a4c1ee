/*
 * Plays music and sound effects through SDL_mixer. Until open() has got the device the calls make
 * no sound, but volumes are remembered and open() applies them. Music is one stream, replaced when
 * another file is asked for. Effects are decoded into chunks_ on first use, and channelIds_ ties a
 * mixer channel to the id playEffect() handed out, which is how stopEffect() finds the sound.
 * end() drops the loaded sounds but keeps the device open; the destructor closes it.
 */
#include "platform/audio/MixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Log.h"

namespace platform {
namespace {

constexpr const char* TAG = "audio";
constexpr int INITIAL_CHANNELS = 16;
constexpr int MAX_CHANNELS = 256;

// Adding 0.5 before the cast rounds to the nearest step: 0.7 of 128 is 89.6, becomes 90.1 and is
// cut to 90.
int mixerVolume(float volume) { return static_cast<int>(engine::clampVolume(volume) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

MixerAudioEngine::MixerAudioEngine(AudioPathResolver resolve) : resolve_(std::move(resolve)) {}

MixerAudioEngine::~MixerAudioEngine() {
  if (!opened_) return;
  // Music and chunks must be freed before the mixer closes; the shutdown then undoes open() in
  // reverse order.
  end();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioEngine::open() {
  if (opened_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::logWarning(TAG, "no audio subsystem: %s", SDL_GetError());
    return false;
  }
  const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
  if ((Mix_Init(wanted) & wanted) != wanted) {
    engine::logWarning(TAG, "some decoders are missing: %s", Mix_GetError());
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::logWarning(TAG, "cannot open the sound device: %s", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  opened_ = true;
  // Sized by what the mixer really granted, since the loops over channels use this size as their
  // bound.
  channelIds_.assign(Mix_AllocateChannels(INITIAL_CHANNELS), 0);
  Mix_Volume(-1, mixerVolume(effectsVolume_));
  Mix_VolumeMusic(mixerVolume(musicVolume_));
  return true;
}

// --- Music ---------------------------------------------------------------------

void MixerAudioEngine::freeMusic() {
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  musicFile_.clear();
}

void MixerAudioEngine::playMusic(const std::string& file, bool loop) {
  if (!opened_) return;
  // The same file is restarted without loading it again; a null music_ after a failed load makes
  // the next call try once more.
  if (file != musicFile_ || !music_) {
    freeMusic();
    musicFile_ = file;
    music_ = Mix_LoadMUS(resolve_(file).c_str());
    if (!music_) {
      engine::logWarning(TAG, "cannot play music %s: %s", file.c_str(), Mix_GetError());
      return;
    }
  }
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
    engine::logWarning(TAG, "cannot play music %s: %s", file.c_str(), Mix_GetError());
  }
}

void MixerAudioEngine::stopMusic() {
  if (opened_) Mix_HaltMusic();
}

void MixerAudioEngine::pauseMusic() {
  if (opened_) Mix_PauseMusic();
}

void MixerAudioEngine::resumeMusic() {
  if (opened_) Mix_ResumeMusic();
}

bool MixerAudioEngine::isMusicPlaying() const {
  // The mixer reports paused music as playing, so the pause is tested separately.
  return opened_ && music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void MixerAudioEngine::setMusicVolume(float volume) {
  musicVolume_ = engine::clampVolume(volume);
  if (opened_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

// --- Effects --------------------------------------------------------------------

Mix_Chunk* MixerAudioEngine::chunkFor(const std::string& file) {
  if (const auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  // A file that failed is not read or logged again until unloadEffect() or end() forgets it.
  if (!opened_ || unreadable_.count(file)) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(resolve_(file).c_str());
  if (!chunk) {
    engine::logWarning(TAG, "cannot load sound %s: %s", file.c_str(), Mix_GetError());
    unreadable_.insert(file);
    return nullptr;
  }
  chunks_.emplace(file, chunk);
  return chunk;
}

void MixerAudioEngine::preloadEffect(const std::string& file) { chunkFor(file); }

// Takes the lowest idle channel, or doubles the pool: with 16 busy it grows to 32 and returns 16,
// the first new index. At 256 it gives up.
int MixerAudioEngine::freeChannel() {
  for (size_t ch = 0; ch < channelIds_.size(); ++ch) {
    if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
  }
  const int had = static_cast<int>(channelIds_.size());
  if (had >= MAX_CHANNELS) return -1;
  channelIds_.resize(Mix_AllocateChannels(had * 2), 0);
  // New channels start at the mixer's full volume, so the effects volume is set again.
  Mix_Volume(-1, mixerVolume(effectsVolume_));
  return static_cast<int>(channelIds_.size()) > had ? had : -1;
}

int MixerAudioEngine::playEffect(const std::string& file, bool loop) {
  // Ids start at 1 and are used up even when nothing plays, which leaves 0 to mean no effect.
  const int id = ++lastEffectId_;
  Mix_Chunk* chunk = chunkFor(file);
  if (!chunk) return id;
  const int channel = freeChannel();
  if (channel < 0 || Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    engine::logWarning(TAG, "no free channel for %s", file.c_str());
    return id;
  }
  channelIds_[channel] = id;
  return id;
}

void MixerAudioEngine::stopEffect(int id) {
  for (size_t ch = 0; ch < channelIds_.size(); ++ch) {
    if (channelIds_[ch] == id) {
      Mix_HaltChannel(static_cast<int>(ch));
      channelIds_[ch] = 0;
    }
  }
}

void MixerAudioEngine::stopAllEffects() {
  if (!opened_) return;
  Mix_HaltChannel(-1);
  std::fill(channelIds_.begin(), channelIds_.end(), 0);
}

void MixerAudioEngine::pauseAllEffects() {
  if (opened_) Mix_Pause(-1);
}

void MixerAudioEngine::resumeAllEffects() {
  if (opened_) Mix_Resume(-1);
}

void MixerAudioEngine::unloadEffect(const std::string& file) {
  unreadable_.erase(file);
  const auto it = chunks_.find(file);
  if (it == chunks_.end()) return;
  for (size_t ch = 0; ch < channelIds_.size(); ++ch) {
    // Mix_GetChunk() still names the last chunk of a finished channel; each match is halted before
    // the chunk's memory is freed.
    if (Mix_GetChunk(static_cast<int>(ch)) == it->second) {
      Mix_HaltChannel(static_cast<int>(ch));
      channelIds_[ch] = 0;
    }
  }
  Mix_FreeChunk(it->second);
  chunks_.erase(it);
}

void MixerAudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = engine::clampVolume(volume);
  if (opened_) Mix_Volume(-1, mixerVolume(effectsVolume_));
}

void MixerAudioEngine::end() {
  if (!opened_) return;
  stopAllEffects();
  freeMusic();
  for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  unreadable_.clear();
}

std::unique_ptr<engine::AudioEngine> createDesktopAudioEngine(AudioPathResolver resolve) {
  auto mixer = std::make_unique<MixerAudioEngine>(std::move(resolve));
  if (mixer->open()) return mixer;
  engine::logWarning(TAG, "no sound device: playing silently");
  return std::make_unique<engine::SilentAudioEngine>();
}

}  // namespace platform
