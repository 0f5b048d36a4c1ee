// The game launched through the desktop host headless and played as a
// player would: launch, the title scene, choosing and starting with a
// princess, the background rule and quitting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/GameApplication.h"
#include "scenes/common/GameState.h"
#include "app/Middle.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/GameDriver.h"

namespace {

// Each test launches a fresh game over an empty data folder. The driver is declared after the app,
// so it is also destroyed before the app it drives.
class GamePlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder,
    // and the removal clears what an earlier run with the same id left behind.
    dataDir_ = std::filesystem::temp_directory_path() / ("velmora-play-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir_);
    driver_ = std::make_unique<testsupport::GameDriver>(engine::Size(768, 1024), dataDir_.string());
    ASSERT_TRUE(driver_->start(app_));
  }
  void TearDown() override {
    // The driver goes first, so the data folder is not deleted while the game is still running on
    // it.
    driver_.reset();
    std::filesystem::remove_all(dataDir_);
  }
  // The loading scene is recognised by its first child being a Middle; no running scene, or one
  // without children, counts as not loading.
  bool onLoadingScene() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    return scene && !scene->getChildren().empty() && dynamic_cast<Middle*>(scene->getChildren()[0].get());
  }
  // Princess n's place on the title screen (the layout fills the 768-point width).
  static engine::Vec2 princess(int n) { return {105.0f + 186.0f * static_cast<float>(n - 1), 360}; }

  std::filesystem::path dataDir_;
  GameApplication app_;
  std::unique_ptr<testsupport::GameDriver> driver_;
};

TEST_F(GamePlayTest, LaunchReachesTheTitleAndSendsTheSessionRequests) {
  ASSERT_TRUE(driver_->seconds(1));
  EXPECT_TRUE(driver_->logged("KQUtils: callaction_void: actiontype 14"));
  EXPECT_TRUE(driver_->logged("KQUtils: onEnterTransitionDidFinish: removeUnusedTextures..."));
  const engine::Color4B sky = driver_->pixel(384, 1000);
  EXPECT_GT(sky.r + sky.g + sky.b, 200) << "the title scene is drawn, not the black of a fade";
  EXPECT_EQ(driver_->sounds()->musicFile(), "sound/background1.mp3");
  // Request 21 comes late: it is absent after 1 s and present by 2.2 s.
  EXPECT_FALSE(driver_->logged("KQUtils: callaction_void: actiontype 21"));
  ASSERT_TRUE(driver_->seconds(1.2f));
  EXPECT_TRUE(driver_->logged("KQUtils: callaction_void: actiontype 21"));
  EXPECT_TRUE(driver_->logged("KQUtils: callaction_void: actiontype 22"));
}

TEST_F(GamePlayTest, ChoosingAPrincessAndStartingWithHer) {
  ASSERT_TRUE(driver_->seconds(1));
  driver_->tap(princess(3));
  const std::vector<std::string> voices = driver_->playedEffects();
  ASSERT_FALSE(voices.empty());
  // Strings compare character by character, which gives the right range here because the file
  // numbers have a single digit.
  EXPECT_TRUE(voices.back() >= "sound/s1.mp3" && voices.back() <= "sound/s5.mp3") << voices.back();
  EXPECT_FALSE(onLoadingScene());
  // The first tap only chose her; a second tap on the same princess starts the game.
  driver_->tap(princess(3));
  EXPECT_EQ(g_flagModel, 3);
  EXPECT_EQ(driver_->playedEffects().back(), "sound/s5.mp3");
  EXPECT_TRUE(driver_->logged("KQUtils: callaction_void: actiontype 20"));
  ASSERT_TRUE(driver_->seconds(0.8f));
  EXPECT_TRUE(onLoadingScene());
}

TEST_F(GamePlayTest, OnlyALongAbsenceIsANewSession) {
  ASSERT_TRUE(driver_->seconds(2.5f));
  driver_->background();
  driver_->frames(29 * 60);  // 29 s away: the frames do not run, the clock does
  driver_->foreground();
  driver_->frames(1);
  EXPECT_TRUE(driver_->logged("KQUtils: applicationWillEnterForeground: session resume less than: 30000"));

  auto refreshes = [&] {
    int n = 0;
    for (const std::string& line : driver_->logLines()) n += line == "KQUtils: callaction_void: actiontype 21";
    return n;
  };
  // The launch made the one refresh so far; the 29 s absence added none.
  ASSERT_EQ(refreshes(), 1);
  driver_->background();
  // 1801 frames at 60 a second are one frame more than 30 s.
  driver_->frames(30 * 60 + 1);
  driver_->foreground();
  // The refresh follows a new session with a delay, as after the launch, so the test waits 2.2 s
  // again.
  driver_->seconds(2.2f);
  EXPECT_EQ(refreshes(), 2) << "a new session after 30 s away";
}

TEST_F(GamePlayTest, TheBackKeyAndAYesQuit) {
  ASSERT_TRUE(driver_->seconds(1));
  driver_->answerNextQuestion(false);
  driver_->backKey();
  EXPECT_TRUE(driver_->frames(5)) << "a no keeps playing";
  driver_->answerNextQuestion(true);
  driver_->backKey();
  EXPECT_FALSE(driver_->frames(5)) << "a yes ends the app";
}

}  // namespace
