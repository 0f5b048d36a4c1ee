/*
 * Checks the first-run markers, the clock, random numbers and scene changes. A new launch is
 * played by restartStore followed by start: the first drops what is held in memory, so start sees
 * only what was saved. After a scene change the tests run a frame before they look at the
 * director.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "toolkit/KQUtils.h"
#include "toolkit/ToolkitTest.h"

namespace {

class KQUtilsStartTest : public ToolkitTest {};

TEST_F(KQUtilsStartTest, FirstRunMarkersSpanTwoLaunches) {
  EXPECT_FALSE(KQUtils::isStarted());
  KQUtils::start();
  EXPECT_TRUE(KQUtils::isStarted());
  EXPECT_TRUE(KQUtils::isFirstRunAfterInstall()) << "the first launch still counts as the first run";

  restartStore();
  KQUtils::start();
  EXPECT_FALSE(KQUtils::isFirstRunAfterInstall());

  restartStore();
  KQUtils::start();
  EXPECT_FALSE(KQUtils::isFirstRunAfterInstall());
}

TEST_F(KQUtilsStartTest, ClockAndRandomNumbers) {
  const int64_t before = KQUtils::millisecond();
  clock.advance(30000);
  EXPECT_EQ(KQUtils::millisecond() - before, 30000);
  // A range of zero holds no number, so 0 is the agreed result.
  EXPECT_EQ(KQUtils::randomInt(0), 0);
  for (int i = 0; i < 100; ++i) {
    const int n = KQUtils::randomInt(17);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 17);
  }
}

TEST_F(KQUtilsStartTest, ShowSceneReplacesAtOnceOrThroughAFade) {
  engine::Director& director = engine::Director::shared();
  director.runWithScene(engine::Scene::create());
  engine::Scene* second = engine::Scene::create();
  KQUtils::showScene(second, 0);
  nextFrame();
  EXPECT_EQ(director.getRunningScene(), second);
  EXPECT_FALSE(director.isInTransition());

  engine::Scene* third = engine::Scene::create();
  KQUtils::showScene(third, 0.5f);
  nextFrame();
  EXPECT_TRUE(director.isInTransition());
  // 0.6 seconds outlast the fade of 0.5, so the transition is over and the third scene runs by
  // itself.
  runFor(0.6f);
  EXPECT_EQ(director.getRunningScene(), third);
  EXPECT_FALSE(director.isInTransition());
}

}  // namespace
