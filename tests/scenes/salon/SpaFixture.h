// The spa played through the headless game as a player plays it: the
// game's shell launched, the room opened through the scene registry as the
// street's door opens it, touches at design points (768 x 1024) on a window
// of half that size, frames on the fixed clock, and the spa's nodes to look at.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/salon/Spa.h"
#include "support/GameDriver.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerPList.h"
#include "toolkit/widgets/KQHScrollLayer.h"

namespace spatest {

inline int colourDistance(engine::Color4B a, engine::Color4B b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class SpaTest : public ::testing::Test {
 protected:
  // The window, half the design size: the design space is unchanged, each
  // pixel covers 2 x 2 points.
  static constexpr int kFrameWidth = 384;
  static constexpr int kFrameHeight = 512;

  void SetUp() override {
    Spa::resetProcessState();
    g_flagModel = 1;
    g_flagDutySalonBool = false;
    dataDir_ = std::filesystem::temp_directory_path() / ("velmora-spa-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir_);
    driver_ = std::make_unique<testsupport::GameDriver>(engine::Size(kFrameWidth, kFrameHeight), dataDir_.string());
    ASSERT_TRUE(driver_->start(app_));
    ASSERT_TRUE(driver_->seconds(1.2f));  // the title has appeared
    std::srand(7);  // the bubbles' and drops' scatter
    showSceneNumber(SCENE_SPA);
    // The fade, the greeting and the first-run glide of the strip are over.
    driver_->seconds(2);
    ASSERT_NE(spa(), nullptr);
  }
  void TearDown() override {
    driver_.reset();
    std::filesystem::remove_all(dataDir_);
    Spa::resetProcessState();
    TO_SCALE_WIDTH = 1;
  }

  Spa* spa() const {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<Spa*>(scene->getChildren()[0].get());
  }
  KQSprite* item(int page, const std::string& key) const { return spa()->getPageItem(page, key); }
  // Where a strip item of the current page shows on screen.
  engine::Vec2 at(int page, const std::string& key) const {
    KQSprite* tool = item(page, key);
    EXPECT_NE(tool, nullptr) << key;
    return tool ? tool->getParent()->convertToWorldSpace(tool->getSavedPosition()) : engine::Vec2();
  }
  KQSprite* closeUp(const std::string& key) const { return spa()->getCloseUpLayer()->getSubSpriteByKey(key); }
  KQSprite* fullFigure(const std::string& key) const { return spa()->getModelLayer()->getSubSpriteByKey(key); }

  // Swipes the strip one page on (or back) and lets it settle.
  void turnPage(bool forward) {
    const engine::Vec2 from(forward ? 600 : 150, 60), to(forward ? 150 : 600, 60);
    driver_->drag(from, to, 6);
    driver_->seconds(0.6f);
  }
  void goToPage(int page) {
    while (spa()->getCurrentPage() < page) turnPage(true);
    while (spa()->getCurrentPage() > page) turnPage(false);
    ASSERT_EQ(spa()->getCurrentPage(), page);
  }
  // Presses a tool, waits for the pick-up, then drags it through `path`
  // (one point a frame) and, unless told to hold on, lets it go.
  void useTool(int page, const std::string& key, std::initializer_list<engine::Vec2> path, bool release = true) {
    const engine::Vec2 start = at(page, key);
    driver_->touchDown(start);
    driver_->seconds(0.3f);
    engine::Vec2 last = start;
    for (const engine::Vec2& p : path) {
      driver_->touchMove(p);
      driver_->frames(1);
      last = p;
    }
    if (release) {
      driver_->touchUp(last);
      driver_->frames(1);
    }
  }
  // Presses at `from` and flicks the finger `rise` points up within two
  // frames (well before a pick-up's 0.2 s); the finger stays down.
  void flickUp(engine::Vec2 from, float rise) {
    driver_->touchDown(from);
    driver_->frames(1);
    driver_->touchMove(from + engine::Vec2(0, rise / 2));
    driver_->frames(1);
    driver_->touchMove(from + engine::Vec2(0, rise));
    driver_->frames(1);
  }
  // Moves the held finger from `from` to `to` in `steps` frames.
  void glide(engine::Vec2 from, engine::Vec2 to, int steps) {
    for (int i = 1; i <= steps; ++i) {
      driver_->touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      driver_->frames(1);
    }
  }
  // How often the effect `key` has been played.
  int played(const std::string& key) const {
    return driver_->sounds()->playCount("sound/" + key + ".mp3");
  }
  // The pixel showing design point `p`.
  engine::Color4B pixelAt(engine::Vec2 p) {
    return driver_->pixel(static_cast<int>(p.x * kFrameWidth / 768), static_cast<int>(p.y * kFrameHeight / 1024));
  }
  void saveFrame(const std::string& name) {
    if (const char* dir = std::getenv("SPA_TEST_SHOTS")) {
      engine::RefPtr<engine::Image> image = driver_->frame();
      if (image) image->saveToFile(std::string(dir) + "/" + name + ".png");
    }
  }

  GameApplication app_;
  std::filesystem::path dataDir_;
  std::unique_ptr<testsupport::GameDriver> driver_;
};

}  // namespace spatest
