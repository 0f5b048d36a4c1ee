// The SDL2_mixer engine on the dummy sound driver: music state and looping,
// volumes, effect ids and channels, stop, unload, bad files, no device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestFiles.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Log.h"
#include "platform/audio/MixerAudioEngine.h"

namespace {

using platform::MixerAudioEngine;

// Returns the name as given, for the tests that pass complete paths or that never reach a real
// file.
std::string identity(const std::string& file) { return file; }

// Collects warning lines of the "audio" tag while alive.
struct AudioLogLines {
  std::vector<std::string> lines;
  AudioLogLines() {
    // The hook holds a pointer to this object, so the object must stay where it is until its
    // destructor takes the hook away. The message arrives as a view and is copied into a string of
    // its own.
    engine::setLogHook([this](engine::LogLevel, std::string_view tag, std::string_view message) {
      if (tag == "audio") lines.emplace_back(message);
    });
  }
  // Installs an empty hook, not the one that was there before, so two collectors must not be alive
  // at once.
  ~AudioLogLines() { engine::setLogHook({}); }
};

// Waits up to `limit` for `done` (the dummy driver mixes in real time).
template <class F>
bool eventually(F done, std::chrono::milliseconds limit = std::chrono::milliseconds(2000)) {
  // The steady clock keeps the wait correct when the system time is changed.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last look after the deadline, so that a change during the final sleep still counts.
  return done();
}

class MixerAudioEngineTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs against an unopened
  // engine.
  void SetUp() override { ASSERT_TRUE(audio_.open()) << "the dummy driver should open"; }
  // Game-style names, resolved into the scratch folder as the host resolves
  // them into the asset folder.
  MixerAudioEngine audio_{[](const std::string& file) { return audiotest::scratchDir() + "/" + file; }};
  // The comma operator writes the file first and then keeps only the bare name, because the
  // resolver above adds the folder. At 22050 Hz, 60 ms come to 1323 samples.
  const std::string shortTone_ = (audiotest::writeSineWav("short.wav", 60), "short.wav");
  const std::string longTone_ = (audiotest::writeSineWav("long.wav", 3000), "long.wav");
};

TEST_F(MixerAudioEngineTest, LoopingMusicKeepsPlayingAndOneShotEnds) {
  audio_.playMusic(shortTone_, true);
  EXPECT_TRUE(audio_.isMusicPlaying());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // five lengths of the tune
  EXPECT_TRUE(audio_.isMusicPlaying());

  audio_.playMusic(shortTone_, false);
  // Polled rather than slept for, since the end of the tune depends on the mixer's own timing.
  EXPECT_TRUE(eventually([&] { return !audio_.isMusicPlaying(); })) << "a one-shot tune ends";
}

TEST_F(MixerAudioEngineTest, MusicStopPauseResume) {
  audio_.playMusic(longTone_, true);
  audio_.pauseMusic();
  EXPECT_FALSE(audio_.isMusicPlaying());
  // Asks SDL_mixer directly, so a pause that changed only the engine's own state would fail here.
  EXPECT_EQ(Mix_PausedMusic(), 1);
  audio_.resumeMusic();
  EXPECT_TRUE(audio_.isMusicPlaying());
  audio_.stopMusic();
  EXPECT_FALSE(audio_.isMusicPlaying());
  audio_.playMusic(longTone_, true);  // the kept data plays again
  EXPECT_TRUE(audio_.isMusicPlaying());
}

TEST_F(MixerAudioEngineTest, VolumesReachTheMixerAndAreClamped) {
  struct Case { float asked, kept; int mixer; };
  // The mixer counts volume from 0 to 128. 0.5 gives 64, and 0.7 gives 89.6, which must be rounded
  // to 90 and not cut to 89. NAN needs a case of its own because it compares false with both
  // limits, so an ordinary clamp would let it through.
  for (const Case c : {Case{0.5f, 0.5f, 64}, Case{0.7f, 0.7f, 90}, Case{1.5f, 1, 128},
                       Case{-0.2f, 0, 0}, Case{NAN, 0, 0}}) {
    SCOPED_TRACE(c.asked);
    audio_.setMusicVolume(c.asked);
    EXPECT_FLOAT_EQ(audio_.musicVolume(), c.kept);
    // A volume of -1 only reads the current value, here and in Mix_Volume below, so the check does
    // not disturb what it measures.
    EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer);
    audio_.setEffectsVolume(c.asked);
    EXPECT_FLOAT_EQ(audio_.effectsVolume(), c.kept);
    EXPECT_EQ(Mix_Volume(0, -1), c.mixer);
  }
}

TEST_F(MixerAudioEngineTest, EffectsGetDistinctIdsAndStopOneOrAll) {
  // The set shows that the ids differ, while the vector keeps the order of play so that the middle
  // one can be stopped.
  std::set<int> ids;
  std::vector<int> order;
  for (int i = 0; i < 3; ++i) {
    const int id = audio_.playEffect(longTone_, true);
    EXPECT_GT(id, 0);
    ids.insert(id);
    order.push_back(id);
  }
  EXPECT_EQ(ids.size(), 3u);
  // Channel -1 asks for the number of playing channels over all of them. The looping tones cannot
  // end by themselves and change the count.
  EXPECT_EQ(Mix_Playing(-1), 3);

  audio_.stopEffect(order[1]);
  EXPECT_EQ(Mix_Playing(-1), 2);
  audio_.stopEffect(order[1]);  // already stopped: nothing else stops
  audio_.stopEffect(9999);      // never played
  EXPECT_EQ(Mix_Playing(-1), 2);

  audio_.stopAllEffects();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioEngineTest, StaleIdDoesNotStopALaterPlayOnTheSameChannel) {
  const int first = audio_.playEffect(shortTone_, false);
  // The first play has to end by itself, so that its channel is free for the second.
  ASSERT_TRUE(eventually([] { return Mix_Playing(-1) == 0; }));
  const int second = audio_.playEffect(longTone_, true);
  ASSERT_NE(first, second);
  // An id stands for one play and not for a channel, so the old id must leave the newer sound
  // alone.
  audio_.stopEffect(first);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerAudioEngineTest, PauseAndResumeAllEffects) {
  audio_.playEffect(longTone_, true);
  audio_.playEffect(longTone_, true);
  audio_.pauseAllEffects();
  EXPECT_EQ(Mix_Paused(-1), 2);
  audio_.resumeAllEffects();
  EXPECT_EQ(Mix_Paused(-1), 0);
  // Mix_Playing also counts paused channels, so the zero from Mix_Paused above is what proves that
  // the sounds resumed.
  EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(MixerAudioEngineTest, OverlappingPlaysBeyondTheFirstChannelsAllSound) {
  // SDL_mixer starts out with 8 channels, so 40 sounds at once need more to be allocated along the
  // way.
  for (int i = 0; i < 40; ++i) audio_.playEffect(longTone_, true);
  EXPECT_EQ(Mix_Playing(-1), 40);
}

TEST_F(MixerAudioEngineTest, UnloadStopsItsPlaysAndLaterPlaysReload) {
  audio_.preloadEffect(longTone_);
  audio_.playEffect(longTone_, true);
  audiotest::writeSineWav("other.wav", 3000);
  audio_.playEffect("other.wav", true);
  audio_.unloadEffect(longTone_);
  EXPECT_EQ(Mix_Playing(-1), 1) << "only the other file keeps playing";
  // One play was left, and a fresh one of the unloaded file makes two again.
  audio_.playEffect(longTone_, true);
  EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(MixerAudioEngineTest, MissingOrUndecodableFilesLogOnceAndStillGiveIds) {
  audiotest::writeGarbage("garbage.mp3");
  for (const std::string bad : {"missing.wav", "garbage.mp3"}) {
    SCOPED_TRACE(bad);
    // A new collector for each file, so the counts start at zero: one line after both effect
    // plays, two after the music.
    AudioLogLines log;
    // Failed plays still get ids of their own, so a caller can keep and stop them without a
    // special case.
    const int a = audio_.playEffect(bad, false);
    const int b = audio_.playEffect(bad, true);
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(Mix_Playing(-1), 0);
    ASSERT_EQ(log.lines.size(), 1u) << "one line per file, not per play";
    EXPECT_NE(log.lines[0].find(bad), std::string::npos);
    audio_.stopEffect(a);  // harmless

    audio_.playMusic(bad, true);
    EXPECT_FALSE(audio_.isMusicPlaying());
    EXPECT_EQ(log.lines.size(), 2u);
  }
}

TEST_F(MixerAudioEngineTest, EndStopsEverything) {
  audio_.playMusic(longTone_, true);
  audio_.playEffect(longTone_, true);
  audio_.end();
  EXPECT_FALSE(audio_.isMusicPlaying());
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(DesktopAudioEngine, GeneratedMp3AssetsDecode) {
  const std::filesystem::path soundDir = std::filesystem::path(VELMORA_ASSET_DIR) / "sound";
  std::vector<std::filesystem::path> mp3s;
  // The directory iterator throws on a missing folder, so an absent folder has to be caught first.
  // It then ends in the same skip as an empty one.
  if (std::filesystem::is_directory(soundDir)) {
    for (const auto& entry : std::filesystem::directory_iterator(soundDir)) {
      if (entry.path().extension() == ".mp3") mp3s.push_back(entry.path());
    }
  }
  if (mp3s.empty()) GTEST_SKIP() << "no generated sounds in " << soundDir;
  MixerAudioEngine audio(identity);
  ASSERT_TRUE(audio.open());
  // Created after open(), so only warnings from decoding and playing are counted.
  AudioLogLines log;
  audio.playEffect(mp3s.front().string(), true);
  EXPECT_EQ(Mix_Playing(-1), 1);
  audio.playMusic(mp3s.front().string(), true);
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_TRUE(log.lines.empty());
}

TEST(DesktopAudioEngine, NoDeviceFallsBackToSilentPlayback) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioLogLines log;
  auto audio = platform::createDesktopAudioEngine(identity);
  // Restored before the first assertion, because a failed ASSERT leaves the test at once and later
  // tests would inherit the bad driver name.
  if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");

  ASSERT_NE(audio, nullptr);
  EXPECT_NE(dynamic_cast<engine::SilentAudioEngine*>(audio.get()), nullptr);
  EXPECT_FALSE(log.lines.empty());
  const int a = audio->playEffect("sound/button.mp3", false);
  EXPECT_NE(a, audio->playEffect("sound/button.mp3", false));
  audio->playMusic("sound/background1.mp3", true);
  EXPECT_TRUE(audio->isMusicPlaying());
}

}  // namespace
