// The street's frames: idle with the strip where the player left it, during
// the slow opening tour, and while a finger drags the fifteen houses from one
// end to the other and back. Each reports heap allocations per frame, draw
// calls, nodes visited and live texture MiB (goals: 0 allocations, at most 50
// draw calls, under 128 MiB). The time from the factory to the first frame
// is BM_RoomToFirstFrame/street in bench/rooms.cpp.
#include <benchmark/benchmark.h>


#include "AllocationCounter.h"
#include "RoomBench.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/texture/TextureCache.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/street/Street.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// The street's fade-in and first greeting are over by then.
constexpr int kSettleFrames = 150;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;
// The drag: one finger step a frame, sweeping the strip's whole length.
constexpr float kDragStep = 40;
constexpr float kDragLeft = 60;
constexpr float kDragRight = 700;
constexpr float kDragY = 300;
constexpr int kStepsPerSweep = 16;
// Sweeps that carry the strip its whole length (14 houses of 768 points).
constexpr int kSweepsPerLength = 17;

// Shows a new street with the strip at `scrollPosition` (-1: the opening
// tour) and lets it settle.
bool openStreet(float scrollPosition) {
  engine::Director& director = engine::Director::shared();
  director.purge();
  engine::TextureCache::shared().removeAllTextures();
  g_flagModel = 1;
  g_streetScrollPos = scrollPosition;
  g_flagFirstEnter = true;
  engine::Scene* scene = Street::scene();
  if (!scene || scene->getChildren().empty()) return false;
  director.runWithScene(scene);
  bench::settleRoom(kSettleFrames, kFrame);
  glFinish();
  return true;
}

void report(benchmark::State& state, const engine::Renderer& renderer, long allocationsBefore) {
  bench::reportAllocationsPerFrame(state, allocationsBefore);
  const engine::RenderStats& stats = renderer.getStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["nodes"] = stats.nodesVisited;
  state.counters["texture_MiB"] = static_cast<double>(stats.liveTextureBytes) / kBytesPerMiB;
}

void frames(benchmark::State& state, float scrollPosition) {
  engine::Renderer* renderer = bench::prepareRooms();
  if (!renderer) {
    state.SkipWithError("no GL context");
    return;
  }
  if (!openStreet(scrollPosition)) {
    state.SkipWithError("the street cannot be built");
    return;
  }
  engine::Director& director = engine::Director::shared();
  const long before = bench::allocationCount();
  for (auto _ : state) {
    director.mainLoop(kFrame);
    glFinish();
  }
  report(state, *renderer, before);
  director.purge();
}

void BM_StreetIdleFrame(benchmark::State& state) { frames(state, -3 * DESIGN_WIDTH); }
BENCHMARK(BM_StreetIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_StreetTourFrame(benchmark::State& state) { frames(state, -1); }
BENCHMARK(BM_StreetTourFrame)->Unit(benchmark::kMicrosecond);

// One finger keeps sweeping the strip: 16 steps left and a lift, again and
// again; every 17 sweeps it turns, so it travels end to end and back. Besides
// the frame's figures: allocations per moving frame (event and frame) and
// per lift, where the strip and the skyline start their coasting actions.
void BM_StreetDragFrame(benchmark::State& state) {
  engine::Renderer* renderer = bench::prepareRooms();
  if (!renderer) {
    state.SkipWithError("no GL context");
    return;
  }
  if (!openStreet(0)) {
    state.SkipWithError("the street cannot be built");
    return;
  }
  engine::Director& director = engine::Director::shared();
  engine::TouchDispatcher& touches = director.getTouchDispatcher();
  int step = 0;
  int sweep = 0;
  long moveAllocations = 0, moves = 0, liftAllocations = 0, lifts = 0;
  const long before = bench::allocationCount();
  for (auto _ : state) {
    const bool leftwards = (sweep / kSweepsPerLength) % 2 == 0;
    const float start = leftwards ? kDragRight : kDragLeft;
    const float x = start + (leftwards ? -kDragStep : kDragStep) * static_cast<float>(step);
    const long frameBefore = bench::allocationCount();
    if (step == 0) touches.handleTouchBegan(1, {start, kDragY});
    else if (step == kStepsPerSweep) touches.handleTouchEnded(1, {x, kDragY});
    else touches.handleTouchMoved(1, {x, kDragY});
    director.mainLoop(kFrame);
    glFinish();
    const long made = bench::allocationCount() - frameBefore;
    if (step == kStepsPerSweep) {
      liftAllocations += made;
      ++lifts;
    } else if (step > 0) {
      moveAllocations += made;
      ++moves;
    }
    if (++step > kStepsPerSweep) {
      step = 0;
      ++sweep;
    }
  }
  report(state, *renderer, before);
  state.counters["allocs_per_move"] = moves ? static_cast<double>(moveAllocations) / static_cast<double>(moves) : 0;
  state.counters["allocs_per_lift"] = lifts ? static_cast<double>(liftAllocations) / static_cast<double>(lifts) : 0;
  director.purge();
}
BENCHMARK(BM_StreetDragFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

int main(int argc, char** argv) {
  const bench::DataFolder data("street");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
