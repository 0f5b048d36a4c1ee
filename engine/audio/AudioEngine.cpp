/*
 * Holds the installed engine pointer and picks between it and a silent fallback on each request.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/SilentAudioEngine.h"

namespace engine {
namespace {

AudioEngine* g_installed = nullptr;

// Built on first use, then shared by later calls.
SilentAudioEngine& fallbackEngine() {
  static SilentAudioEngine silent;
  return silent;
}

}  // namespace

// NaN counts as silent.
float clampVolume(float volume) { return volume > 0 ? std::min(volume, 1.0f) : 0.0f; }

AudioEngine& audioEngine() { return g_installed ? *g_installed : fallbackEngine(); }

void setAudioEngine(AudioEngine* engine) { g_installed = engine; }

}  // namespace engine
