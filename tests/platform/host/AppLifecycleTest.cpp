// Trips to the background and back: the order in which the frame loop, the
// sound and the application's hooks change, and repeated trips ignored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/scene/Director.h"
#include "platform/host/AppLifecycle.h"

namespace {

using Op = engine::RecordingAudioEngine::Op;

// Notes each hook with what the engine looked like when it ran.
class NotingApplication : public engine::Application {
 public:
  explicit NotingApplication(engine::RecordingAudioEngine& audio) : audio_(audio) {}
  bool applicationDidFinishLaunching() override {
    note("launch");
    return true;
  }
  void applicationDidEnterBackground() override { note("background"); }
  void applicationWillEnterForeground() override { note("foreground"); }

  std::vector<std::string> notes;

 private:
  void note(const char* hook) {
    // The state is read at the moment the hook runs, so the text shows what had already changed by
    // then. "background paused music-paused effects-paused" means that all three were stopped
    // before the hook.
    notes.push_back(std::string(hook) + (engine::Director::shared().isPaused() ? " paused" : " running") +
                    (audio_.musicPaused() ? " music-paused" : "") + (audio_.effectsPaused() ? " effects-paused" : ""));
  }
  engine::RecordingAudioEngine& audio_;
};

class AppLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::setAudioEngine(&audio_); }
  void TearDown() override {
    // TearDown runs before the members are destroyed, so the global engine pointer never outlives
    // audio_.
    engine::setAudioEngine(nullptr);
    // The director is shared by all tests, so it is purged to keep one test's state from reaching
    // the next.
    engine::Director::shared().purge();
  }
  std::vector<Op> ops() const {
    std::vector<Op> out;
    for (const auto& call : audio_.calls()) out.push_back(call.op);
    return out;
  }

  // The order of these members matters: each one is built from the one above it and must be
  // destroyed before it.
  engine::SilentAudioEngine silent_;
  engine::RecordingAudioEngine audio_{silent_};
  NotingApplication app_{audio_};
  platform::AppLifecycle lifecycle_{app_};
};

TEST_F(AppLifecycleTest, BackgroundStopsEverythingBeforeTheHookAndForegroundRestartsAfterIt) {
  ASSERT_TRUE(lifecycle_.launch());
  audio_.playMusic("sound/background1.mp3", true);
  // Drops the recorded calls only. The music still counts as playing, so the trip below has
  // something to pause.
  audio_.clear();

  lifecycle_.enterBackground();
  EXPECT_TRUE(lifecycle_.inBackground());
  EXPECT_TRUE(engine::Director::shared().isPaused());
  EXPECT_EQ(ops(), (std::vector<Op>{Op::PauseMusic, Op::PauseAllEffects}));

  audio_.clear();
  lifecycle_.enterForeground();
  EXPECT_FALSE(lifecycle_.inBackground());
  EXPECT_FALSE(engine::Director::shared().isPaused());
  EXPECT_EQ(ops(), (std::vector<Op>{Op::ResumeMusic, Op::ResumeAllEffects}));

  // The foreground hook still sees everything paused, which proves that the restart comes after
  // it.
  EXPECT_EQ(app_.notes, (std::vector<std::string>{"launch running", "background paused music-paused effects-paused",
                                                  "foreground paused music-paused effects-paused"}));
}

TEST_F(AppLifecycleTest, RepeatedTripsAreIgnored) {
  // A new lifecycle counts as being in the foreground, so this call runs no hook.
  lifecycle_.enterForeground();  // already there
  lifecycle_.enterBackground();
  lifecycle_.enterBackground();
  lifecycle_.enterForeground();
  lifecycle_.enterForeground();
  // Two notes for five calls. No music was started, so "music-paused" is missing, while the
  // effects are paused even when none are playing.
  EXPECT_EQ(app_.notes, (std::vector<std::string>{"background paused effects-paused", "foreground paused effects-paused"}));
}

TEST_F(AppLifecycleTest, MusicThatWasNotPlayingStaysStopped) {
  audio_.playMusic("sound/background1.mp3", true);
  audio_.pauseMusic();  // the game paused it itself
  audio_.clear();
  lifecycle_.enterBackground();
  lifecycle_.enterForeground();
  // Music that was already paused gets neither a pause nor a resume. Resuming it blindly would
  // restart a tune that the game itself had silenced.
  EXPECT_EQ(ops(), (std::vector<Op>{Op::PauseAllEffects, Op::ResumeAllEffects}));
  EXPECT_TRUE(audio_.musicPaused());
}

}  // namespace
