// The fixture the mini-game scenario tests share: the whole game launched
// headless through the desktop host on a small window, a mini-game opened as
// the street opens it, and the few moves every game needs: closing an
// explanation, tapping a node where the player sees it, counting reports.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "engine/files/UserDefaults.h"
#include "engine/platform/Clock.h"
#include "engine/platform/RandomSeed.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "scenes/common/DutyExplanation.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/street/DailyBonus.h"
#include "support/GameDriver.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"

class MiniGameTest : public ::testing::Test {
 protected:
  // The 768 x 1024 design points on an eighth as many pixels a side: cheap to draw.
  static constexpr float FRAME_WIDTH = 96;
  static constexpr float FRAME_HEIGHT = 128;

  void SetUp() override {
    dataDir_ = std::filesystem::temp_directory_path() / ("velmora-minigame-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir_);
    // The settings start empty in the test's own folder.
    engine::UserDefaults::resetShared();
    driver = std::make_unique<testsupport::GameDriver>(engine::Size(FRAME_WIDTH, FRAME_HEIGHT), dataDir_.string());
    ASSERT_TRUE(driver->start(app_));
    // One morning on the calendar: a game never runs into the next day.
    auto* calendar = dynamic_cast<engine::FakeClock*>(&engine::clock());
    ASSERT_NE(calendar, nullptr);
    calendar->setLocalDateTime({2026, 3, 2, 9, 0, 0});
    // The street stands in as an empty scene tagged with its number.
    registerSceneFactory(SCENE_STREET, &streetStandIn);
    driver->frames(2);
  }
  void TearDown() override {
    driver.reset();
    engine::UserDefaults::resetShared();
    engine::clearRandomSeed();
    std::filesystem::remove_all(dataDir_);
  }

  static engine::Scene* streetStandIn() {
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(SCENE_STREET);
    return scene;
  }
  static bool onStreet() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    return scene && scene->getTag() == SCENE_STREET;
  }

  // Runs frames until the street is on (through the loading scene on a slow
  // device), for at most three seconds.
  bool reachStreet() {
    for (int frame = 0; frame < 180 && !onStreet(); ++frame) driver->frames(1);
    return onStreet();
  }

  // Opens scene `number` as today's duty on duty day `day` (the day check
  // has run today), with the run's random draws starting from `seed`.
  template <class Game>
  Game* openOnDay(int number, int day, unsigned seed) {
    engine::UserDefaults& store = engine::UserDefaults::shared();
    store.setInt("days", day);
    store.setString("lastDay", KQUtils::getSystemYMD());
    store.flush();
    engine::setRandomSeed(seed);
    return open<Game>(number);
  }

  // Opens scene `number` the way the street does (a 0.5-s fade) and returns
  // its layer once the fade is over.
  template <class Game>
  Game* open(int number) {
    const engine::WeakRef<engine::Scene> before = engine::Director::shared().getRunningScene();
    showSceneNumber(number);
    // The fade lasts 0.5 s; one that was under way finishes first.
    Game* game = nullptr;
    for (int frame = 0; frame < 120 && !game; ++frame) {
      driver->frames(1);
      engine::Scene* scene = engine::Director::shared().getRunningScene();
      if (scene && scene != before.get() && !scene->getChildren().empty()) {
        game = dynamic_cast<Game*>(scene->getChildren()[0].get());
      }
    }
    EXPECT_NE(game, nullptr) << "scene " << number << " is not running";
    return game;
  }

  static engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
  }
  void tapNode(const engine::Node* node) { driver->tap(worldCentre(node)); }
  // The drawn colour at a design point, as one number.
  uint32_t colourAt(engine::Vec2 point) {
    const float pixelsPerPoint = FRAME_WIDTH / 768;
    const engine::Color4B c = driver->pixel(static_cast<int>(point.x * pixelsPerPoint), static_cast<int>(point.y * pixelsPerPoint));
    return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16;
  }

  // The explanation dialog open on `game`, or null.
  static DutyExplanation* explanationOn(engine::Node* game) {
    for (const auto& child : game->getChildren()) {
      auto* dialog = dynamic_cast<DutyExplanation*>(child.get());
      if (dialog && dialog->isShowing()) return dialog;
    }
    return nullptr;
  }
  // Waits for the dialog's opening animation, then taps its "ok".
  bool closeExplanation(engine::Node* game) {
    driver->seconds(0.5f);
    DutyExplanation* dialog = explanationOn(game);
    if (!dialog) return false;
    auto* layout = dynamic_cast<KQLayerJson*>(dialog->getContent());
    engine::Node* ok = layout ? layout->getSubNodeByKey("ok") : nullptr;
    if (!ok) return false;
    tapNode(ok);
    return true;
  }

  // The duty's result dialog shown on `game`, or null.
  static DailyBonus* resultOn(engine::Node* game) {
    for (const auto& child : game->getChildren()) {
      auto* dialog = dynamic_cast<TNModalDialog*>(child.get());
      auto* result = dialog && dialog->isShowing() ? dynamic_cast<DailyBonus*>(dialog->getContent()) : nullptr;
      if (result) return result;
    }
    return nullptr;
  }
  // Waits for the result dialog to open, then taps its close button.
  bool closeResult(engine::Node* game) {
    driver->seconds(0.5f);
    DailyBonus* result = resultOn(game);
    engine::Node* close = result ? result->getSubNodeByKey("buttonClose") : nullptr;
    if (!close) return false;
    tapNode(close);
    return true;
  }

  // The log lines that start with `prefix`.
  int linesStartingWith(const std::string& prefix) const {
    const auto& lines = driver->logLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
  int reports() const { return linesStartingWith("MiniGame: game "); }
  bool played(const std::string& effect) const {
    const auto effects = driver->playedEffects();
    return std::find(effects.begin(), effects.end(), "sound/" + effect + ".mp3") != effects.end();
  }

  std::unique_ptr<testsupport::GameDriver> driver;

 private:
  std::filesystem::path dataDir_;
  GameApplication app_;
};
