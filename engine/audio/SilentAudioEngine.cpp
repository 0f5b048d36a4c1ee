#include "engine/audio/SilentAudioEngine.h"

namespace engine {

void SilentAudioEngine::playMusic(const std::string& /*file*/, bool /*loop*/) {
  musicPlaying_ = true;
  musicPaused_ = false;
}

}  // namespace engine
