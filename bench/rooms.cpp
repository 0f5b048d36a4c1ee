// Every scene the game registers, side by side from one run: the time from
// the scene's factory to its first drawn frame (pictures loaded anew), and on
// its steady idle frame the draw calls, heap allocations per frame (all, the
// GL driver's C allocations included, and those of operator new alone: the
// C++ code's), nodes visited and live texture bytes. Goals for every room: at most 50 draw
// calls, 0 allocations per steady frame, under 128 MiB of textures, the
// first frame within three times the title's. A room's own tool or stroke
// figures are in its own benchmark file. Under valgrind each steady frame
// benchmark runs a fixed number of frames and counts their instructions
// (scripts/bench-instructions.sh).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>

#include "AllocationCounter.h"
#include "Callgrind.h"
#include "RoomBench.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/RandomSeed.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/texture/TextureCache.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/show/ShowStage.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// Frames a scene runs before its steady frame is measured: its fade-in,
// greeting and first timers are over by then.
constexpr int kSettleFrames = 300;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;
// Steady frames counted under callgrind: two seconds, long enough for the
// rooms' blinks and looping animations to come round.
constexpr int kCountedFrames = 120;
constexpr uint32_t kRandomSeed = 7;

struct Room {
  int number;
  const char* name;
};
constexpr Room kRooms[] = {
    {SCENE_TITLE, "title"},         {SCENE_STREET, "street"},   {SCENE_SPA, "spa"},
    {SCENE_MAKE_UP, "makeUp"},      {SCENE_DRESS_UP, "dressUp"}, {SCENE_SHOW, "show"},
    {SCENE_BOYFRIEND, "boyFriend"}, {SCENE_GAME001, "game001"}, {SCENE_GAME002, "game002"},
    {SCENE_GAME003, "game003"},     {SCENE_GAME004, "game004"},
};

// A fresh start: no scene, no pictures, the princess of the first visit, and
// the rooms' random draws (twinkles, bursts, bugs) the same on every run,
// whichever rooms ran before; the show on its heaviest stage, the cruise
// ship's deck (left to itself it would draw one).
// Pictures the last room asked for in the background arrive here, untimed,
// not in the next room's first frame.
void resetWorld() {
  engine::setRandomSeed(kRandomSeed);
  engine::Director::shared().purge();
  engine::TextureCache& cache = engine::TextureCache::shared();
  cache.waitForDecodes();
  cache.processAsyncResults();
  cache.removeAllTextures();
  g_flagModel = 1;
  g_flagShow = ShowStage::DECK;
  g_middleNextScene = SCENE_STREET;
}

void BM_RoomToFirstFrame(benchmark::State& state, int number) {
  if (!bench::prepareRooms()) {
    state.SkipWithError("no GL context");
    return;
  }
  engine::Director& director = engine::Director::shared();
  for (auto _ : state) {
    state.PauseTiming();
    resetWorld();
    state.ResumeTiming();
    engine::Scene* scene = createScene(number);
    if (!scene) {
      state.SkipWithError("the scene cannot be built");
      break;
    }
    director.runWithScene(scene);
    director.mainLoop(kFrame);
    glFinish();
  }
  resetWorld();
}

void BM_SteadyRoomFrame(benchmark::State& state, int number, const char* name) {
  engine::Renderer* renderer = bench::prepareRooms();
  if (!renderer) {
    state.SkipWithError("no GL context");
    return;
  }
  engine::Director& director = engine::Director::shared();
  resetWorld();
  engine::Scene* scene = createScene(number);
  if (!scene) {
    state.SkipWithError("the scene cannot be built");
    return;
  }
  director.runWithScene(scene);
  bench::settleRoom(kSettleFrames, kFrame);
  glFinish();
  std::string countedLabel = std::string("steady ") + name + " frames=" + std::to_string(state.max_iterations);
  const long before = bench::allocationCount();
  const long newBefore = bench::newAllocationCount();
  {
    const bench::CallgrindWindow counted(std::move(countedLabel));
    for (auto _ : state) {
      director.mainLoop(kFrame);
      glFinish();
    }
  }
  const long newMade = bench::newAllocationCount() - newBefore;
  bench::reportAllocationsPerFrame(state, before);
  bench::setCounter(state, "new_per_frame", static_cast<double>(newMade) / static_cast<double>(state.iterations()));
  const engine::RenderStats& stats = renderer->getStats();
  bench::setCounter(state, "draw_calls", stats.drawCalls);
  bench::setCounter(state, "nodes", stats.nodesVisited);
  bench::setCounter(state, "texture_MiB", static_cast<double>(stats.liveTextureBytes) / kBytesPerMiB);
  resetWorld();
}

}  // namespace

int main(int argc, char** argv) {
  // Scenes are registered by the application; a room not built in yet has no factory.
  // The settings the rooms write go to a folder of the run's own.
  const bench::DataFolder data("rooms");
  bench::prepareRooms();
  for (const Room& room : kRooms) {
    if (!sceneFactory(room.number)) continue;
    benchmark::RegisterBenchmark((std::string("BM_RoomToFirstFrame/") + room.name).c_str(), BM_RoomToFirstFrame,
                                 room.number)
        ->Unit(benchmark::kMillisecond);
    benchmark::internal::Benchmark* steady = benchmark::RegisterBenchmark(
        (std::string("BM_SteadyRoomFrame/") + room.name).c_str(), BM_SteadyRoomFrame, room.number, room.name);
    steady->Unit(benchmark::kMicrosecond);
    if (bench::underValgrind()) steady->Iterations(kCountedFrames);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
