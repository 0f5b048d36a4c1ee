/*
 * Follows the sound state of KQUtils through muting, going to the background, restarts and
 * interruptions, judged mainly by the calls that reach the recording audio engine. Many tests
 * bring the toolkit into a state, clear the recording and then count what the next step causes.
 * Two kinds of muting run through them: with setVolume0ToMute(true) sound goes on at volume zero,
 * with false music is paused or not started and effects are skipped. Tests that do not choose a
 * kind rely on the reset state, which mutes by volume zero.
 */
#include <gtest/gtest.h>

#include "toolkit/KQUtils.h"
#include "toolkit/ToolkitTest.h"
#include "engine/platform/BridgeActions.h"

namespace {

using Op = engine::RecordingAudioEngine::Op;

class KQUtilsSoundTest : public ToolkitTest {
 protected:
  // The calls of one kind recorded since the last clear.
  int count(Op op) const {
    int n = 0;
    for (const auto& call : audio.calls()) n += call.op == op;
    return n;
  }
  float lastVolume(Op op) const {
    // No real volume is negative, so a call that was never made cannot pass for one with volume 0.
    float volume = -1;
    for (const auto& call : audio.calls()) {
      if (call.op == op) volume = call.volume;
    }
    return volume;
  }
  // Leaves a tune playing at 0.7 under volume-zero muting, with an empty recording so that the
  // test counts only its own calls.
  void startTune() {
    KQUtils::setVolume0ToMute(true);
    KQUtils::setBackgroundMusicVolume(0.7f);
    KQUtils::playBackgroundMusic("sound/background2.mp3");
    audio.clear();
  }
};

TEST_F(KQUtilsSoundTest, MutedEffectsStillPlayAtVolumeZeroWithVolumeZeroMuting) {
  KQUtils::addEffect("sound/button.mp3");
  KQUtils::setIsEffectMute(true);
  // The play call still reaches the engine and returns a usable id; the silence comes from the
  // effects volume alone.
  const int id = KQUtils::playEffect("button");
  EXPECT_GT(id, 0);
  EXPECT_EQ(audio.playCount("sound/button.mp3"), 1);
  EXPECT_EQ(audio.effectsVolume(), 0.0f);
}

TEST_F(KQUtilsSoundTest, MutedEffectsAreSkippedWithoutVolumeZeroMuting) {
  KQUtils::setVolume0ToMute(false);
  KQUtils::addEffect("sound/button.mp3");
  KQUtils::setIsEffectMute(true);
  EXPECT_EQ(KQUtils::playEffect("button"), -1);
  EXPECT_EQ(audio.playCount("sound/button.mp3"), 0);
  // The forced variant ignores the switch.
  EXPECT_GT(KQUtils::playEffectForce("button"), 0);
}

TEST_F(KQUtilsSoundTest, MutingAndUnmutingMusicKeepsTheTuneGoing) {
  startTune();
  KQUtils::setIsBGMusicMute(true);
  EXPECT_EQ(lastVolume(Op::MusicVolume), 0.0f);
  // The engine is at volume zero by now, so the 0.7 has to come from what the toolkit remembers.
  KQUtils::setIsBGMusicMute(false);
  EXPECT_FLOAT_EQ(lastVolume(Op::MusicVolume), 0.7f);
  EXPECT_EQ(count(Op::PlayMusic), 0) << "the tune is not restarted";
  EXPECT_EQ(count(Op::PauseMusic), 0);
  // Setting the same value again changes nothing.
  audio.clear();
  KQUtils::setIsBGMusicMute(false);
  EXPECT_TRUE(audio.calls().empty());
}

TEST_F(KQUtilsSoundTest, BackgroundAndForegroundRestartTheTuneFromItsBeginning) {
  startTune();
  // pauseMusic stops the tune instead of pausing it, so resumeMusic has to start the remembered
  // file again, looping as before.
  KQUtils::pauseMusic();
  EXPECT_EQ(count(Op::StopMusic), 1);
  EXPECT_EQ(count(Op::StopAllEffects), 1);
  KQUtils::resumeMusic();
  EXPECT_EQ(count(Op::PlayMusic), 1);
  EXPECT_EQ(audio.musicFile(), "sound/background2.mp3");
  EXPECT_TRUE(audio.musicLoops());
}

TEST_F(KQUtilsSoundTest, MusicMutedByThePlayerStaysSilentAcrossBackground) {
  startTune();
  KQUtils::setIsBGMusicMute(true);
  audio.clear();
  KQUtils::pauseMusic();
  KQUtils::resumeMusic();
  EXPECT_EQ(count(Op::PlayMusic), 0);
  EXPECT_EQ(count(Op::StopAllEffects), 0) << "effects are stopped only when music is not muted";
}

TEST_F(KQUtilsSoundTest, PausingMuteResumesOrRestartsDependingOnWhatHappenedMeanwhile) {
  KQUtils::setVolume0ToMute(false);
  KQUtils::playBackgroundMusic("sound/background1.mp3");
  audio.clear();
  // Without volume-zero muting the engine itself pauses the tune, which lets unmuting continue it
  // in place.
  KQUtils::setIsBGMusicMute(true);
  EXPECT_EQ(count(Op::PauseMusic), 1);
  KQUtils::setIsBGMusicMute(false);
  EXPECT_EQ(count(Op::ResumeMusic), 1);
  EXPECT_EQ(count(Op::PlayMusic), 0);

  KQUtils::setIsBGMusicMute(true);
  KQUtils::pauseMusic();  // the engine no longer holds the tune where it was
  audio.clear();
  KQUtils::setIsBGMusicMute(false);
  EXPECT_EQ(count(Op::ResumeMusic), 0);
  EXPECT_EQ(count(Op::PlayMusic), 1);
}

TEST_F(KQUtilsSoundTest, ATuneStartedWhileMutedPlaysSilentlyOrNotAtAll) {
  KQUtils::setIsBGMusicMute(true);
  KQUtils::playBackgroundMusic("sound/background3.mp3");
  EXPECT_EQ(audio.musicFile(), "sound/background3.mp3");
  EXPECT_EQ(audio.musicVolume(), 0.0f);

  // The reset does not unmute: the switch set above still holds, as the missing play call below
  // shows.
  KQUtils::resetSoundState();
  KQUtils::setVolume0ToMute(false);
  audio.clear();
  KQUtils::playBackgroundMusic("sound/background4.mp3");
  EXPECT_EQ(count(Op::PlayMusic), 0);
  // The flag records that a tune is wanted, not that one is heard; it is set although the engine
  // was given nothing to play.
  EXPECT_TRUE(KQUtils::s_bgMusicIsPlaying);
}

TEST_F(KQUtilsSoundTest, EffectRegistryKeysAreBaseNamesAndTheFirstDuplicateWins) {
  // The key is the file name without folder and extension, so the first two entries share one key.
  // Both stay registered, but a lookup finds the earlier one.
  KQUtils::addEffect("sound/a/click.mp3");
  KQUtils::addEffect("other/click.wav");
  KQUtils::addEffect("noext");
  EXPECT_EQ(KQUtils::s_effectKeyVector, (std::vector<std::string>{"click", "click", "noext"}));
  KQUtils::playEffect("click");
  EXPECT_EQ(audio.playedEffects(), std::vector<std::string>{"sound/a/click.mp3"});
  EXPECT_EQ(KQUtils::getEffectIndexByKey("noext"), 2);
  EXPECT_EQ(KQUtils::playEffect("missing"), -1);
  // Index 3 is one past the last of the three entries.
  EXPECT_EQ(KQUtils::playEffectByIndex(3), -1);

  // The path is new but its key is already registered, so nothing is added.
  KQUtils::addEffectOnce("x/click.mp3");
  EXPECT_EQ(KQUtils::s_effectVector.size(), 3u);

  KQUtils::clearEffect();
  EXPECT_TRUE(KQUtils::s_effectKeyVector.empty());
  int unloads = 0;
  for (const auto& call : audio.calls()) unloads += call.op == Op::UnloadEffect;
  // One unload for each of the three entries, including the duplicate that was never played.
  EXPECT_EQ(unloads, 3);
}

TEST_F(KQUtilsSoundTest, MuteSwitchesSurviveARestart) {
  KQUtils::setIsBGMusicMute(true);
  KQUtils::setIsEffectMute(true);
  restartStore();
  // -1 marks a switch that has not been read from the store yet; the getter below then finds the
  // saved 1.
  EXPECT_EQ(KQUtils::s_bgMusicMute, -1);
  EXPECT_EQ(KQUtils::getIsBGMusicMute(), 1);
  EXPECT_EQ(KQUtils::getIsEffectMute(), 1);
  KQUtils::setIsEffectMute(false);
  restartStore();
  EXPECT_EQ(KQUtils::getIsEffectMute(), 0);
  EXPECT_EQ(KQUtils::getIsBGMusicMute(), 1);
}

TEST_F(KQUtilsSoundTest, InterruptionAnswerRestoresTheWantedVolumes) {
  startTune();
  KQUtils::setIsEffectMute(true);
  // Both volumes are changed in the engine directly, so the toolkit still holds 0.7 and the effect
  // switch as the wanted state.
  audio.setMusicVolume(0);
  audio.setEffectsVolume(0);
  KQUtils::onBridgeAnswer(0, "", engine::bridge::RESTORE_SOUND);
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.7f);
  EXPECT_EQ(audio.effectsVolume(), 0.0f) << "muted effects stay silent";

  // With this kind of muting the same answer must resume the paused sound instead of only setting
  // volumes.
  KQUtils::setVolume0ToMute(false);
  audio.clear();
  KQUtils::onBridgeAnswer(0, "", engine::bridge::RESTORE_SOUND);
  EXPECT_EQ(count(Op::ResumeMusic), 1);
  EXPECT_EQ(count(Op::ResumeAllEffects), 1);
}

}  // namespace
