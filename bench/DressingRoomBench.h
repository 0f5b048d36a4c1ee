// The dressing rooms' benchmarks (the wardrobe and the boyfriend's room): the
// room built from the generated asset pack on the headless context, a
// category opened by a tap, then frames measured while a finger drags the
// thumbnail list up and down, and the cost of putting an item on. Include in
// one benchmark file, after AllocationCounter.h.
#pragma once

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "HeadlessContext.h"
#include "RoomBench.h"
#include "app/GameScenes.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/texture/TextureCache.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/show/OutfitMenu.h"
#include "toolkit/widgets/KQHScrollLayer.h"
#include "toolkit/widgets/KQVScrollLayer.h"

namespace bench {

constexpr float kRoomFrame = 1.0f / 60;
constexpr int kRoomSettleFrames = 120;
constexpr double kRoomBytesPerMiB = 1024.0 * 1024.0;

// What the rooms write goes to a folder of the run's own, removed at the end.
struct RoomDataFolder : DataFolder {
  RoomDataFolder() : DataFolder("dressing") {}
};

inline void stepRoomFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine::Director::shared().mainLoop(kRoomFrame);
  glFinish();
}

inline engine::Vec2 worldCentre(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

inline void tapAt(engine::Vec2 at) {
  engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
  touches.handleTouchBegan(1, at);
  touches.handleTouchEnded(1, at);
}

// Builds scene `number` (a room of class Room) and opens bar category
// `category`; null when the room or its list cannot be made.
template <class Room>
Room* openDressingRoom(int number, int category) {
  engine::Director::shared().purge();
  engine::TextureCache::shared().removeAllTextures();
  engine::Scene* scene = createScene(number);
  if (!scene || scene->getChildren().empty()) return nullptr;
  engine::Director::shared().runWithScene(scene);
  Room* room = dynamic_cast<Room*>(scene->getChildren()[0].get());
  if (!room || !room->getOutfitMenu()) return nullptr;
  stepRoomFrames(kRoomSettleFrames);
  tapAt(worldCentre(room->getOutfitMenu()->bar()->getItem(category)->getContentNode()));
  stepRoomFrames(kRoomSettleFrames);
  return room->getOutfitMenu()->list() ? room : nullptr;
}

inline void reportRoomFrame(benchmark::State& state, long allocationsBefore) {
  reportAllocationsPerFrame(state, allocationsBefore);
  const engine::RenderStats& stats = engine::Director::shared().getRenderer()->getStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["nodes"] = stats.nodesVisited;
  state.counters["texture_MiB"] = static_cast<double>(stats.liveTextureBytes) / kRoomBytesPerMiB;
}

// The room open on `category`, or null with the benchmark marked skipped.
template <class Room>
Room* openForBenchmark(benchmark::State& state, int number, int category) {
  if (!prepareRooms()) {
    state.SkipWithError("no GL context");
    return nullptr;
  }
  Room* room = openDressingRoom<Room>(number, category);
  if (!room) state.SkipWithError("the room or its list cannot be built");
  return room;
}

// One frame per iteration while a finger drags the open list 120 points up
// and back, 4 points a frame.
template <class Room>
void dragListFrames(benchmark::State& state, int number, int category) {
  Room* room = openForBenchmark<Room>(state, number, category);
  if (!room) return;
  engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
  KQVScrollLayer* list = room->getOutfitMenu()->list();
  const engine::Rect window = list->getScrollRect();
  const engine::Vec2 start = list->getParent()->convertToWorldSpace(
      {window.origin.x + window.size.width / 2, window.origin.y + window.size.height / 2 - 60});
  touches.handleTouchBegan(1, start);
  stepRoomFrames(30);
  const long before = allocationCount();
  int step = 0;
  for (auto _ : state) {
    const int phase = step++ % 60;
    const float offset = 4.0f * static_cast<float>(phase < 30 ? phase : 60 - phase);
    touches.handleTouchMoved(1, start + engine::Vec2(0, offset));
    engine::Director::shared().mainLoop(kRoomFrame);
    glFinish();
  }
  reportRoomFrame(state, before);
  touches.handleTouchEnded(1, start);
  engine::Director::shared().purge();
}

// One item put on per iteration (thumbnails 1..4 in turn), with its frame.
template <class Room>
void chooseItems(benchmark::State& state, int number, int category) {
  Room* room = openForBenchmark<Room>(state, number, category);
  if (!room) return;
  int n = 0;
  for (auto _ : state) {
    room->onItemTapped(category, n++ % 4 + 1);
    engine::Director::shared().mainLoop(kRoomFrame);
    glFinish();
  }
  engine::Director::shared().purge();
}

}  // namespace bench
