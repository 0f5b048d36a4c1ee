// The show scene on each of its three stages: the time from the scene's
// factory to its first drawn frame, and on the steady frame (the boyfriend on
// stage, the voice timer, the blink and, on the deck, the leaping dolphin and
// the fireworks running) the draw calls, heap allocations per frame (all,
// the GL driver's C allocations included, and those of operator new alone:
// the game's C++ code), nodes visited and live texture bytes; then a frame
// while the princess is dragged and a stage change. The deck with the
// dolphin and the fireworks is the heaviest frame of the game. Goals as for
// every room (docs/benchmarks.md): at most 50 draw calls, 0 allocations per
// steady frame, under 128 MiB.
//
// Instructions per frame: run one stage under callgrind, e.g.
//   valgrind --tool=callgrind build/bench/bench_show --benchmark_filter='BM_ShowSteadyFrame/3/iterations:600'
//   callgrind_annotate --inclusive=yes callgrind.out.* | grep Director::mainLoop
// and divide mainLoop's inclusive count by the frames stepped (the settling
// frames included). Stage 1 is the changing room, 2 the party, 3 the deck.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "RoomBench.h"
#include "engine/files/FileUtils.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/texture/TextureCache.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/show/Show.h"
#include "scenes/show/ShowStage.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// The fade-in, the first lines, the deck's first leap and bursts are over by then.
constexpr int kSettleFrames = 300;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;
constexpr const char* kStageNames[] = {"", "changeRoom", "party", "deck"};

// A fresh start on `stage` with the boyfriend on it, every garment chosen.
void resetWorld(int stage) {
  engine::Director::shared().purge();
  engine::TextureCache::shared().removeAllTextures();
  g_flagModel = 1;
  g_flagShow = stage;
  g_boyIsHere = 1;
  g_flagDress = 5;
  g_flagTiara = 3;
  g_flagNecklace = g_flagEarring = g_flagShoe = g_flagGlove = g_flagBracelet = 2;
}

Show* runShow(int stage, int settleFrames) {
  resetWorld(stage);
  engine::Scene* scene = createScene(SCENE_SHOW);
  if (!scene || scene->getChildren().empty()) return nullptr;
  engine::Director& director = engine::Director::shared();
  director.runWithScene(scene);
  for (int i = 0; i < settleFrames; ++i) director.mainLoop(kFrame);
  glFinish();
  return dynamic_cast<Show*>(scene->getChildren()[0].get());
}

// The allocation counts as a measured loop starts: all of them (the GL
// driver's included) and those of operator new, the game's own C++ code.
struct Allocations {
  long all = bench::allocationCount();
  long ofNew = bench::newAllocationCount();
};

void reportFrame(benchmark::State& state, engine::Renderer* renderer, const Allocations& before) {
  const long newMade = bench::newAllocationCount() - before.ofNew;
  bench::reportAllocationsPerFrame(state, before.all);
  bench::setCounter(state, "new_per_frame", static_cast<double>(newMade) / static_cast<double>(state.iterations()));
  const engine::RenderStats& stats = renderer->getStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["nodes"] = stats.nodesVisited;
  state.counters["texture_MiB"] = static_cast<double>(stats.liveTextureBytes) / kBytesPerMiB;
}

void BM_ShowToFirstFrame(benchmark::State& state) {
  if (!bench::prepareRooms()) {
    state.SkipWithError("no GL context");
    return;
  }
  const int stage = static_cast<int>(state.range(0));
  state.SetLabel(kStageNames[stage]);
  for (auto _ : state) {
    state.PauseTiming();
    resetWorld(stage);
    state.ResumeTiming();
    engine::Scene* scene = createScene(SCENE_SHOW);
    if (!scene) {
      state.SkipWithError("the show cannot be built");
      break;
    }
    engine::Director::shared().runWithScene(scene);
    engine::Director::shared().mainLoop(kFrame);
    glFinish();
  }
  resetWorld(stage);
}

void BM_ShowSteadyFrame(benchmark::State& state) {
  engine::Renderer* renderer = bench::prepareRooms();
  if (!renderer) {
    state.SkipWithError("no GL context");
    return;
  }
  const int stage = static_cast<int>(state.range(0));
  state.SetLabel(kStageNames[stage]);
  if (!runShow(stage, kSettleFrames)) {
    state.SkipWithError("the show cannot be built");
    return;
  }
  const Allocations before;
  for (auto _ : state) {
    engine::Director::shared().mainLoop(kFrame);
    glFinish();
  }
  reportFrame(state, renderer, before);
  resetWorld(stage);
}

// The princess dragged to and fro across the deck, one touch step a frame.
void BM_ShowDragPrincess(benchmark::State& state) {
  engine::Renderer* renderer = bench::prepareRooms();
  if (!renderer) {
    state.SkipWithError("no GL context");
    return;
  }
  Show* show = runShow(ShowStage::DECK, kSettleFrames);
  if (!show || !show->getPrincess()) {
    state.SkipWithError("the show cannot be built");
    return;
  }
  engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
  const engine::Vec2 start = show->getPrincess()->convertToWorldSpace({380, 600});
  touches.handleTouchBegan(1, start);
  const Allocations before;
  int step = 0;
  for (auto _ : state) {
    const float offset = static_cast<float>((step++ % 120) - 60);
    touches.handleTouchMoved(1, start + engine::Vec2(offset * 2, offset));
    engine::Director::shared().mainLoop(kFrame);
    glFinish();
  }
  reportFrame(state, renderer, before);
  touches.handleTouchEnded(1, start);
  resetWorld(ShowStage::DECK);
}

// One stage change: the old stage goes, the next is built around the princess
// and drawn.
void BM_ShowChangeStage(benchmark::State& state) {
  if (!bench::prepareRooms()) {
    state.SkipWithError("no GL context");
    return;
  }
  Show* show = runShow(ShowStage::CHANGE_ROOM, kSettleFrames);
  if (!show) {
    state.SkipWithError("the show cannot be built");
    return;
  }
  int stage = ShowStage::CHANGE_ROOM;
  for (auto _ : state) {
    stage = stage % 3 + 1;
    show->changeStage(stage);
    engine::Director::shared().mainLoop(kFrame);
    glFinish();
  }
  resetWorld(ShowStage::CHANGE_ROOM);
}

BENCHMARK(BM_ShowToFirstFrame)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowSteadyFrame)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowDragPrincess)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowChangeStage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const bench::DataFolder data("show");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
