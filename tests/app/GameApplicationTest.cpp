/*
 * Launches the application against a recording bridge, a recording audio engine and a clock the
 * tests move by hand, then checks what it asked of them. The fixture swaps in a title scene of its
 * own and collects log lines, and each test calls launch before it runs frames. Covered are screen
 * scaling, the handover from the splash, the delayed session requests, the return from the
 * background and the shutdown of audio.
 */
#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "scenes/common/ScaleFactors.h"
#include "app/Splash.h"
#include "app/Welcome.h"
#include "engine/platform/BridgeActions.h"
#include "engine/scene/Scene.h"
#include "engine/base/Log.h"
#include "toolkit/ToolkitTest.h"

namespace {

// Stands in for the title scene the splash hands over to.
engine::Scene* g_titleScene = nullptr;
// Keeps a plain pointer to the scene so that tests can compare it with the running one; TearDown
// clears it.
engine::Scene* makeTitleScene() {
  g_titleScene = engine::Scene::create();
  return g_titleScene;
}

class GameApplicationTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    Splash::setNextSceneFactory(&makeTitleScene);
    // Joins tag and message as "tag: message", the form that logged() is given.
    engine::setLogHook([this](engine::LogLevel, std::string_view tag, std::string_view message) {
      lines.push_back(std::string(tag) + ": " + std::string(message));
    });
  }
  void TearDown() override {
    // The hook captures this fixture, so it must be gone before the fixture is.
    engine::setLogHook({});
    // The factory is a static setting that outlives the test, so the real title scene is put back.
    Splash::setNextSceneFactory(&Welcome::scene);
    g_titleScene = nullptr;
    ToolkitTest::TearDown();
  }
  // The frame size goes in first, because launching derives the scale factors from it.
  void launch(engine::Size frame = {768, 1024}) {
    engine::Director::shared().setFrameSize(frame);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
  }
  int countActions(int action) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& r : bridge.requests) n += r.action == action;
    return n;
  }
  bool logged(const std::string& line) const {
    for (const std::string& l : lines) {
      if (l == line) return true;
    }
    return false;
  }

  GameApplication app;
  std::vector<std::string> lines;
};

// The expected values follow from a visible height of 1024: a 720 x 1280 frame shows 720 x 1024 /
// 1280 = 576 units across, and 576 / 768 = 0.75. Doubling both sides of a frame changes nothing.
TEST_F(GameApplicationTest, ScaleWidthIsTheVisibleWidthOverTheDesignWidth) {
  const struct {
    engine::Size frame;
    float scaleWidth;
  } cases[] = {{{768, 1024}, 1.0f}, {{1536, 2048}, 1.0f}, {{720, 1280}, 0.75f}, {{1080, 1920}, 0.75f}};
  for (const auto& c : cases) {
    // Reset for each case, so a launch that failed to set the factor could not pass on the value
    // of the case before.
    TO_SCALE_WIDTH = 1.0f;
    engine::Director::shared().purge();
    launch(c.frame);
    EXPECT_FLOAT_EQ(TO_SCALE_WIDTH, c.scaleWidth) << c.frame.width << "x" << c.frame.height;
    EXPECT_FLOAT_EQ(TO_SCALE_HEIGHT, 1.0f);
  }
}

TEST_F(GameApplicationTest, LaunchSetsUpSoundAndHandsOverToTheTitleWithoutATouch) {
  launch();
  EXPECT_TRUE(KQUtils::isStarted());
  EXPECT_TRUE(KQUtils::s_volume0Mute);
  EXPECT_FLOAT_EQ(KQUtils::getBackgroundMusicVolume(), 0.7f);
  EXPECT_EQ(KQUtils::s_effectVector.size(), 84u);
  EXPECT_FLOAT_EQ(engine::Director::shared().getAnimationInterval(), 1.0f / 60);

  nextFrame();  // the splash has entered: the fade to the title starts
  ASSERT_NE(g_titleScene, nullptr);
  EXPECT_TRUE(engine::Director::shared().isInTransition());
  ASSERT_FALSE(bridge.requests.empty());
  EXPECT_EQ(bridge.requests.front(), (RecordingBridge::Request{'v', engine::bridge::STARTUP_NOTICE, 0, ""}));
  // Long enough for the fade to end, after which the title is the running scene.
  runFor(0.6f);
  EXPECT_EQ(engine::Director::shared().getRunningScene(), g_titleScene);
}

// With no factory the splash must neither start a transition nor fail silently.
TEST_F(GameApplicationTest, SplashWithoutATitleSceneStaysAndSaysSo) {
  Splash::setNextSceneFactory(nullptr);
  launch();
  nextFrame();
  EXPECT_FALSE(engine::Director::shared().isInTransition());
  EXPECT_TRUE(logged("KQUtils: onGotoNextSceneTimer: no title scene to hand over to"));
}

TEST_F(GameApplicationTest, SessionRequestsGoOutTwoSecondsAfterLaunch) {
  launch();
  // 1.9 seconds and then 0.2 more bracket the two-second mark from both sides.
  runFor(1.9f);
  EXPECT_EQ(countActions(engine::bridge::UPDATE_MORE_GAME_DATA), 0);
  runFor(0.2f);
  ASSERT_EQ(countActions(engine::bridge::UPDATE_MORE_GAME_DATA), 1);
  ASSERT_EQ(countActions(engine::bridge::CHECK_RATING_ON_STARTUP), 1);
  // Filtering keeps the order of sending, so the checks on entries 0 and 1 also fix that the
  // update goes out before the rating check. The two counts asserted above guarantee that both
  // entries exist.
  std::vector<RecordingBridge::Request> session;
  for (const auto& r : bridge.requests) {
    const bool sessionRequest =
        r.action == engine::bridge::UPDATE_MORE_GAME_DATA || r.action == engine::bridge::CHECK_RATING_ON_STARTUP;
    if (sessionRequest) session.push_back(r);
  }
  EXPECT_EQ(session[0], (RecordingBridge::Request{'v', engine::bridge::UPDATE_MORE_GAME_DATA, 0, ",1,VelmoraGames01"}));
  EXPECT_EQ(session[1].text,
            ",If you like this game please rate it to keep free updates coming. Thanks!,"
            "https://play.google.com/store/apps/details?id=com.velmora.princess,0");
  runFor(3);
  EXPECT_EQ(countActions(engine::bridge::UPDATE_MORE_GAME_DATA), 1) << "one shot";
}

TEST_F(GameApplicationTest, OnlyAnAbsenceOfThirtySecondsStartsANewSession) {
  launch();
  // Lets the launch's own requests go out first, so that they are not counted in the first case.
  runFor(2.5f);
  const struct {
    int64_t away;
    bool newSession;
  } cases[] = {{29999, false}, {30000, true}, {5, false}, {120000, true}};
  // 29999 and 30000 milliseconds pin the limit itself. The short absence after a long one shows
  // that each absence is measured on its own.
  for (const auto& c : cases) {
    lines.clear();
    // One count serves for both actions below, which holds because they have gone out in pairs so
    // far.
    const int before = countActions(engine::bridge::UPDATE_MORE_GAME_DATA);
    app.applicationDidEnterBackground();
    EXPECT_TRUE(engine::Director::shared().isPaused());
    clock.advance(c.away);
    app.applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::shared().isPaused());
    EXPECT_EQ(logged("KQUtils: applicationWillEnterForeground: session resume less than: 30000"), !c.newSession)
        << c.away;
    // Just over the two-second delay, so that a new session's requests have been sent by the time
    // they are counted.
    runFor(2.1f);
    EXPECT_EQ(countActions(engine::bridge::UPDATE_MORE_GAME_DATA) - before, c.newSession ? 1 : 0) << c.away;
    EXPECT_EQ(countActions(engine::bridge::CHECK_RATING_ON_STARTUP) - before, c.newSession ? 1 : 0) << c.away;
  }
}

TEST_F(GameApplicationTest, ForegroundRebuildsEffectsAndKeepsMutedMusicSilent) {
  launch();
  KQUtils::playBackgroundMusic("sound/background1.mp3");
  KQUtils::setIsBGMusicMute(true);
  app.applicationDidEnterBackground();
  // Only calls made by the return to the foreground are to be counted.
  audio.clear();
  app.applicationWillEnterForeground();
  int preloads = 0, plays = 0;
  for (const auto& call : audio.calls()) {
    preloads += call.op == engine::RecordingAudioEngine::Op::PreloadEffect;
    plays += call.op == engine::RecordingAudioEngine::Op::PlayMusic;
  }
  EXPECT_EQ(preloads, 84);
  // Still 84 and not 168: the list is rebuilt, not added to.
  EXPECT_EQ(KQUtils::s_effectVector.size(), 84u);
  EXPECT_EQ(plays, 0);
}

// The unmuted counterpart of the test above: the same file has to be started again by a new play
// call.
TEST_F(GameApplicationTest, ForegroundRestartsUnmutedMusic) {
  launch();
  KQUtils::playBackgroundMusic("sound/background2.mp3");
  app.applicationDidEnterBackground();
  audio.clear();
  app.applicationWillEnterForeground();
  EXPECT_EQ(audio.musicFile(), "sound/background2.mp3");
  ASSERT_FALSE(audio.calls().empty());
  bool restarted = false;
  for (const auto& call : audio.calls()) restarted |= call.op == engine::RecordingAudioEngine::Op::PlayMusic;
  EXPECT_TRUE(restarted);
}

// Uses no fixture, since the recorder must see only what the application's destructor does. The
// inner block ends the application before the calls are checked; it is never launched, so End is
// the single call.
TEST(GameApplicationShutdown, EndsTheAudioEngineFirst) {
  engine::SilentAudioEngine silent;
  engine::RecordingAudioEngine audio(silent);
  engine::setAudioEngine(&audio);
  { GameApplication app; }
  ASSERT_EQ(audio.calls().size(), 1u);
  EXPECT_EQ(audio.calls()[0].op, engine::RecordingAudioEngine::Op::End);
  // The recorder is a local object, so the engine pointer must not outlive it.
  engine::setAudioEngine(nullptr);
}

}  // namespace
