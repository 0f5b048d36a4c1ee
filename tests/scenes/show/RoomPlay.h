// Plays one room of the show wing headless through the desktop host: a small
// application that launches straight into the room under test, with marker
// scenes standing in for the rooms it leads to, and helpers to paint the
// make-up layers the make-up room would have left, to find the running
// layer and to read pixels of the last frame.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/files/UserDefaults.h"
#include "engine/platform/Application.h"
#include "engine/platform/RandomSeed.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneFactory.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/common/RoomMenu.h"
#include "scenes/show/OutfitMenu.h"
#include "support/GameDriver.h"
#include "toolkit/KQUtils.h"
#include "toolkit/widgets/KQHScrollLayer.h"
#include "toolkit/widgets/KQVScrollLayer.h"
#include "ui/TNPopupMenu.h"

namespace roomplay {

// A scene the room under test may lead to, recognisable by its number.
class MarkerLayer : public engine::Layer {
 public:
  int number = -1;
};

template <int Number>
engine::Scene* markerScene() {
  engine::Scene* scene = engine::Scene::create();
  MarkerLayer* layer = engine::createDefault<MarkerLayer>();
  layer->number = Number;
  scene->addChild(layer);
  return scene;
}

// Starts the game's sound catalogue and toolkit, registers marker scenes
// for every number, then the scenes the test names, and runs `first`.
class RoomApp : public engine::Application {
 public:
  explicit RoomApp(SceneFactory first) : first_(first) {}
  bool applicationDidFinishLaunching() override {
    engine::Director& director = engine::Director::shared();
    TO_SCALE_WIDTH = director.getVisibleSize().width / DESIGN_WIDTH;
    registerSceneFactory(SCENE_TITLE, &markerScene<SCENE_TITLE>);
    registerSceneFactory(SCENE_LOADING, &markerScene<SCENE_LOADING>);
    registerSceneFactory(SCENE_STREET, &markerScene<SCENE_STREET>);
    registerSceneFactory(SCENE_SHOW, &markerScene<SCENE_SHOW>);
    registerSceneFactory(SCENE_DRESS_UP, &markerScene<SCENE_DRESS_UP>);
    registerSceneFactory(SCENE_BOYFRIEND, &markerScene<SCENE_BOYFRIEND>);
    Common::resetState();
    Common::loadEffect();
    KQUtils::start();
    director.runWithScene(first_());
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}

 private:
  SceneFactory first_;
};

class RoomPlayTest : public ::testing::Test {
 protected:
  void TearDown() override {
    g_makeUpArray.clear();
    driver_.reset();
    engine::UserDefaults::resetShared();
    engine::clearRandomSeed();
    std::filesystem::remove_all(dataDir_);
    for (int n = 0; n <= SCENE_LAST; ++n) registerSceneFactory(n, nullptr);
  }
  // Launches `first` on a frame of `frame` pixels (a quarter of the design
  // size keeps the frames cheap).
  void launch(SceneFactory first, engine::Size frame = {384, 512}) {
    dataDir_ = std::filesystem::temp_directory_path() /
               ("velmora-room-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir_);
    app_ = std::make_unique<RoomApp>(first);
    driver_ = std::make_unique<testsupport::GameDriver>(frame, dataDir_.string());
    // The rooms reseed as they are built: a fixed seed makes every draw repeat.
    engine::setRandomSeed(7);
    ASSERT_TRUE(driver_->start(*app_));
    ASSERT_TRUE(driver_->frames(2));
  }
  // The running scene's layer as T, or null.
  template <class T>
  static T* running() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren()[0].get());
  }
  // The number of the marker scene now running, or -1.
  static int markerShown() {
    MarkerLayer* marker = running<MarkerLayer>();
    return marker ? marker->number : -1;
  }
  // The six make-up layers as the make-up room leaves them, every one empty
  // except `painted`, filled with `color`.
  static void paintMakeUp(int painted, engine::Color4B color) {
    engine::Renderer* renderer = engine::Director::shared().getRenderer();
    ASSERT_NE(renderer, nullptr);
    g_makeUpArray.clear();
    for (int i = 0; i < 6; ++i) {
      engine::RenderTexture* surface = engine::RenderTexture::create(484, 653);
      ASSERT_NE(surface, nullptr);
      const engine::Color4F paint = engine::Color4F::from(color);
      surface->clear(*renderer, i == painted ? paint : engine::Color4F{0, 0, 0, 0});
      g_makeUpArray.pushBack(surface);
    }
  }
  // The pixel of a frame image under design point `at` (origin bottom-left;
  // the frame shows the whole 768 x 1024 design).
  static engine::Color4B pixelOf(engine::Image* image, engine::Vec2 at) {
    if (!image) return {};
    const int x = static_cast<int>(at.x * static_cast<float>(image->getWidth()) / 768);
    const int y = static_cast<int>(at.y * static_cast<float>(image->getHeight()) / 1024);
    if (x < 0 || y < 0 || x >= image->getWidth() || y >= image->getHeight()) return {};
    const uint8_t* p = image->getData() + (static_cast<size_t>(image->getHeight() - 1 - y) * image->getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // The pixel of the last frame under design point `at`.
  engine::Color4B pixelAt(engine::Vec2 at) {
    engine::RefPtr<engine::Image> frame = driver_->frame();
    return pixelOf(frame.get(), at);
  }
  static int distance(engine::Color4B a, engine::Color4B b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }

  // ---- Dressing rooms: their outfit menu played with real touches ---------------------

  // Enough frames for a scene's 0.5-s fade, a bar's slide or a list's first scroll.
  static constexpr int SETTLE_FRAMES = 70;

  static engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
  }
  // Frames until the bar and the list have stopped moving.
  void settle(OutfitMenu* menu) {
    auto moving = [menu] {
      KQVScrollLayer* list = menu->list();
      return menu->bar()->numberOfRunningActions() > 0 || (list && list->numberOfRunningActions() > 0);
    };
    driver_->frames(2);
    for (int frame = 0; frame < SETTLE_FRAMES && moving(); ++frame) driver_->frames(1);
  }
  // The street opens dressing room `number`; its fade and its bar's slide end.
  template <class Room>
  Room* enterRoom(int number) {
    showSceneNumber(number);
    driver_->frames(SETTLE_FRAMES);
    Room* room = running<Room>();
    if (room && room->getOutfitMenu()) settle(room->getOutfitMenu());
    return room;
  }
  // Taps bar button `index`, first dragging the bar (at height `barY`) when
  // the button lies off screen.
  void tapCategory(OutfitMenu* menu, int index, float barY) {
    engine::Node* button = menu->bar()->getItem(index)->getContentNode();
    if (centreOf(button).x > 740) {
      driver_->drag({600, barY}, {200, barY}, 10);
      settle(menu);
    } else if (centreOf(button).x < 30) {
      driver_->drag({200, barY}, {600, barY}, 10);
      settle(menu);
    }
    driver_->tap(centreOf(button));
    settle(menu);
  }
  // Taps thumbnail `index` (0-based) of the open list.
  void tapThumb(OutfitMenu* menu, int index) {
    KQVScrollLayer* list = menu->list();
    ASSERT_NE(list, nullptr);
    engine::Node* item = list->getItem(index)->getContentNode();
    ASSERT_FALSE(item->getChildren().empty());
    driver_->tap(centreOf(item->getChildren()[0].get()));
    driver_->frames(2);
  }
  // Opens the corner menu and taps its item `tag`.
  void tapCornerMenu(RoomMenu* menu, int tag) {
    TNPopupMenu* popup = menu->getPopupMenu();
    ASSERT_NE(popup, nullptr);
    driver_->tap(centreOf(popup->getItemByTag(RoomMenu::TAG_MENU)));
    driver_->frames(30);
    driver_->tap(centreOf(popup->getItemByTag(tag)));
    driver_->frames(5);
  }
  // The snapshot view's close button.
  static void closeSnapshot(RoomMenu* menu) {
    menu->onButtonClick(menu->getSnapshotLayer()->getChildByTag(RoomMenu::TAG_SNAPSHOT_CLOSE));
  }
  // How many points of a 7 x 7 grid over the node's box differ between two frames.
  static int changedPoints(engine::Image* before, engine::Image* after, engine::Node* node) {
    const engine::Size size = node->getContentSize();
    int changed = 0;
    for (int i = 1; i <= 7; ++i) {
      for (int j = 1; j <= 7; ++j) {
        const engine::Vec2 at = node->convertToWorldSpace({size.width * i / 8, size.height * j / 8});
        changed += distance(pixelOf(before, at), pixelOf(after, at)) > 30;
      }
    }
    return changed;
  }

  std::filesystem::path dataDir_;
  std::unique_ptr<RoomApp> app_;
  std::unique_ptr<testsupport::GameDriver> driver_;
};

}  // namespace roomplay
