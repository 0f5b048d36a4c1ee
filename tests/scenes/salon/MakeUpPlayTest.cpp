// The make-up table played through the headless game: appliers dragged out
// of the tool strip, paint checked in the persistent surfaces and on screen,
// side menus, the sponge, the looks and leaving the room.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/GameApplication.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "scenes/common/GameState.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/salon/MakeUp.h"
#include "support/GameDriver.h"

namespace {

using engine::Vec2;

// Where the shadow and the lipstick land for a finger at `finger`.
constexpr float kShadowTipX = -26, kShadowTipY = 67;

class MakeUpPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir_ = std::filesystem::temp_directory_path() / ("velmora-makeup-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir_);
    driver_ = std::make_unique<testsupport::GameDriver>(engine::Size(384, 512), dataDir_.string());
    ASSERT_TRUE(driver_->start(app_));
    // The title has appeared (and emptied the painted surfaces).
    ASSERT_TRUE(driver_->seconds(1.2f));
    MakeUp::resetProcessState();
    MakeUp::s_isFirstRun = false;
    g_flagModel = 1;
  }
  void TearDown() override {
    driver_.reset();
    g_makeUpArray.clear();
    resetOutfitForTitle();
    MakeUp::resetProcessState();
    std::filesystem::remove_all(dataDir_);
  }

  // The room, opened through the scene registry as the other rooms open it.
  MakeUp* open() {
    showSceneNumber(SCENE_MAKE_UP);
    driver_->seconds(1);
    return room();
  }
  static MakeUp* room() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<MakeUp*>(scene->getChildren()[0].get()) : nullptr;
  }
  // Swipes the tool strip one page further, on its empty lower edge.
  void nextPage() {
    driver_->drag({700, 30}, {380, 30}, 8);
    driver_->seconds(0.5f);
  }
  // Presses an item of the strip, holds until it is picked up, then drags
  // the finger along `path` in one move per frame, and lifts.
  void paintFromMenu(Vec2 item, const std::vector<Vec2>& path) {
    driver_->touchDown(item);
    driver_->seconds(0.3f);
    for (Vec2 p : path) {
      driver_->touchMove(p);
      driver_->frames(1);
    }
    driver_->touchUp(path.back());
    driver_->frames(2);
  }
  // The screen's colour at a design point (the frame has half the design's pixels).
  engine::Color4B screen(Vec2 p) { return driver_->pixel(static_cast<int>(p.x / 2), static_cast<int>(p.y / 2)); }
  static bool sameColour(engine::Color4B a, engine::Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
  // The alpha of surface `index` at point p of the model layer.
  static int paintAt(int index, Vec2 p) {
    engine::RenderTexture* surface = g_makeUpArray.at(static_cast<size_t>(index));
    if (!surface) return -1;
    engine::RefPtr<engine::Image> image = surface->newImage(false);
    const int x = static_cast<int>(p.x) - 129, y = static_cast<int>(p.y) - 158;
    if (!image || x < 0 || y < 0 || x >= image->getWidth() || y >= image->getHeight()) return -1;
    return image->getData()[(static_cast<size_t>(y) * image->getWidth() + x) * 4 + 3];
  }
  // The finger that puts the shadow applier's tip at `tip`.
  static Vec2 shadowFinger(Vec2 tip) { return {tip.x - kShadowTipX, tip.y - kShadowTipY}; }
  // From the strip up to `to` in steps of about 40 points.
  static std::vector<Vec2> upTo(Vec2 from, Vec2 to) {
    std::vector<Vec2> path;
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) path.push_back(from + (to - from) * (static_cast<float>(i) / steps));
    return path;
  }

  std::filesystem::path dataDir_;
  GameApplication app_;
  std::unique_ptr<testsupport::GameDriver> driver_;
};

TEST_F(MakeUpPlayTest, AShadowStrokeColoursTheLidAlongTheTipOnlyAndStays) {
  MakeUp* makeUp = open();
  ASSERT_NE(makeUp, nullptr);
  ASSERT_EQ(g_makeUpArray.size(), 6u);
  nextPage();
  ASSERT_EQ(makeUp->getCurrentPage(), 1);
  const engine::Color4B lidBefore = screen({300, 588});
  const engine::Color4B otherLidBefore = screen({480, 588});

  // Up to the left lid, then across it and past the nose in four fast moves.
  const Vec2 item(540, 100);
  std::vector<Vec2> path = upTo(item, shadowFinger({200, 573}));
  for (float x : {250.0f, 300.0f, 350.0f, 400.0f}) path.push_back(shadowFinger({x, 573}));
  paintFromMenu(item, path);

  for (float x = 230; x <= 300; x += 10) EXPECT_GT(paintAt(MAKE_UP_SHADOW, {x, 573}), 40) << "lid at x " << x;
  EXPECT_EQ(paintAt(MAKE_UP_SHADOW, {380, 573}), 0) << "the shadow picture is empty between the eyes";
  EXPECT_EQ(paintAt(MAKE_UP_SHADOW, {500, 573}), 0) << "the other lid was not touched";
  EXPECT_EQ(paintAt(MAKE_UP_SHADOW, {260, 611}), 0) << "above the tip's path";
  for (int other : {MAKE_UP_LIPSTICK, MAKE_UP_BLUSHER, MAKE_UP_MASCARA, MAKE_UP_LINER}) {
    EXPECT_EQ(paintAt(other, {260, 573}), 0) << "surface " << other;
  }
  EXPECT_LT(paintAt(MAKE_UP_SHADOW, {260, 573}), 200) << "the shadow is painted at opacity 192";

  driver_->seconds(0.5f);
    EXPECT_FALSE(sameColour(screen({300, 588}), lidBefore)) << "the painted lid shows after the finger lifted";
  EXPECT_TRUE(sameColour(screen({480, 588}), otherLidBefore));
  EXPECT_FALSE(makeUp->getCanvas()->isTouchDrawEnabled());
  EXPECT_EQ(MakeUp::changeTimes, 1);
}

}  // namespace
