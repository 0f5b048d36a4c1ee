// The recording layer: what tests read back after the game has played sounds.
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"

namespace {

using engine::RecordingAudioEngine;
using Op = RecordingAudioEngine::Op;

TEST(RecordingAudioEngine, RecordsMusicStateAndTheVolumeOfEachCall) {
  // The recorder wraps another engine, and the silent one lets the test run without a sound
  // device.
  engine::SilentAudioEngine silent;
  RecordingAudioEngine audio(silent);
  audio.setMusicVolume(0.7f);
  audio.playMusic("sound/background1.mp3", true);
  audio.pauseMusic();
  EXPECT_TRUE(audio.musicPaused());
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.setMusicVolume(0);
  audio.resumeMusic();
  EXPECT_EQ(audio.musicFile(), "sound/background1.mp3");
  EXPECT_TRUE(audio.musicLoops());
  EXPECT_TRUE(audio.musicStarted());
  EXPECT_FALSE(audio.musicPaused());
  audio.stopMusic();
  EXPECT_FALSE(audio.musicStarted());

  // The six calls are volume, play, pause, volume, resume and stop, at indexes 0 to 5. Each keeps
  // the volume that held when it was made, so the play still shows 0.7 after the later change to
  // 0.
  const auto& calls = audio.calls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[1].op, Op::PlayMusic);
  EXPECT_FLOAT_EQ(calls[1].volume, 0.7f);
  EXPECT_EQ(calls[4].op, Op::ResumeMusic);
  EXPECT_FLOAT_EQ(calls[4].volume, 0.0f) << "resumed at volume 0";
  // The stop call takes no name, so the recorder fills in the file that was playing.
  EXPECT_EQ(calls[5].file, "sound/background1.mp3");
}

TEST(RecordingAudioEngine, TracksLiveEffectsThroughStopUnloadAndStopAll) {
  engine::SilentAudioEngine silent;
  RecordingAudioEngine audio(silent);
  audio.setEffectsVolume(0);
  const int shower = audio.playEffect("sound/spa_shower.mp3", true);
  const int button = audio.playEffect("sound/button.mp3", false);
  const int again = audio.playEffect("sound/button.mp3", false);
  EXPECT_NE(shower, button);
  EXPECT_NE(button, again);
  EXPECT_EQ(audio.playCount("sound/button.mp3"), 2);
  EXPECT_EQ(audio.playedEffects(),
            (std::vector<std::string>{"sound/spa_shower.mp3", "sound/button.mp3", "sound/button.mp3"}));
  EXPECT_FLOAT_EQ(audio.calls().back().volume, 0.0f) << "played at volume 0";
  // One-shot plays stay live too until something stops them: one loop and two buttons make three.
  ASSERT_EQ(audio.liveEffects().size(), 3u);
  EXPECT_TRUE(audio.liveEffects().at(shower).loop);

  audio.stopEffect(shower);
  // Stopping goes by id, and the record translates the id back to its file.
  EXPECT_EQ(audio.calls().back().file, "sound/spa_shower.mp3");
  audio.unloadEffect("sound/button.mp3");
  // The shower is already stopped, and unloading the button file drops both of its plays together.
  EXPECT_TRUE(audio.liveEffects().empty());

  audio.playEffect("sound/dryer.mp3", true);
  audio.pauseAllEffects();
  EXPECT_TRUE(audio.effectsPaused());
  audio.stopAllEffects();
  EXPECT_TRUE(audio.liveEffects().empty());
}

TEST(AudioEngine, UninstalledEngineIsSilentButAnswers) {
  // With no engine installed, audioEngine() still returns a usable one that hands out distinct
  // ids.
  engine::setAudioEngine(nullptr);
  const int a = engine::audioEngine().playEffect("sound/button.mp3", false);
  EXPECT_NE(a, engine::audioEngine().playEffect("sound/button.mp3", false));
  engine::SilentAudioEngine mine;
  engine::setAudioEngine(&mine);
  EXPECT_EQ(&engine::audioEngine(), &mine);
  // The installed engine is a local variable, so it must be taken out before the test returns and
  // leaves a dangling pointer.
  engine::setAudioEngine(nullptr);
}

}  // namespace
