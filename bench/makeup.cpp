// The make-up table while it paints, on the headless GL context. The room's
// idle frame and its factory-to-first-frame time are in bench_rooms.
// - PaintingTouchEvent: the eye-shadow applier, picked up from the strip,
//   dragged to and fro over the lid: one touch move and the frame after it
//   per iteration. Goals: 0 heap allocations; besides drawing the room the
//   frame re-renders only the stroke surface (the source picture and the
//   canvas mask: stroke_render_draw_calls = 2), never the six persistent
//   surfaces, which only the lift touches.
// - PaintingTouchOnly: the touch move alone (the canvas stroke step).
// - SpongeTouchEvent: the sponge over the face: the stroke step plus one
//   erasing render into each of the six surfaces per event (6 draw calls).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "HeadlessContext.h"
#include "RoomBench.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/texture/TextureCache.h"
#include "scenes/common/GameState.h"
#include "scenes/salon/MakeUp.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kSettleFrames = 120;
constexpr int kTouchId = 1;
// The shadow applier on page 1 and a finger that keeps its tip on the left lid.
const engine::Vec2 kShadowItem(540, 100);
const engine::Vec2 kLidLeft(262, 506), kLidRight(318, 506);

void frames(int n) {
  for (int i = 0; i < n; ++i) engine::Director::shared().mainLoop(kFrame);
  glFinish();
}

engine::TouchDispatcher& touches() { return engine::Director::shared().getTouchDispatcher(); }

// A settled room on the shadow page; null without GL.
MakeUp* openRoom() {
  if (!bench::prepareRooms()) return nullptr;
  engine::Director::shared().purge();
  g_makeUpArray.clear();
  MakeUp::resetProcessState();
  MakeUp::s_isFirstRun = false;
  engine::Scene* scene = MakeUp::scene();
  auto* room = scene && !scene->getChildren().empty() ? dynamic_cast<MakeUp*>(scene->getChildren()[0].get()) : nullptr;
  if (!room) return nullptr;
  engine::Director::shared().runWithScene(scene);
  frames(kSettleFrames);
  room->getPageScroll()->showPage(1, false, false);
  frames(2);
  return room;
}

void closeRoom() {
  engine::Director::shared().purge();
  g_makeUpArray.clear();
}

// Holds the shadow applier until it is picked up and brings it over the lid.
void pickUpShadow() {
  touches().handleTouchBegan(kTouchId, kShadowItem);
  frames(18);
  for (int i = 1; i <= 10; ++i) {
    touches().handleTouchMoved(kTouchId, kShadowItem + (kLidLeft - kShadowItem) * (static_cast<float>(i) / 10));
    frames(1);
  }
}

void BM_PaintingTouchEvent(benchmark::State& state) {
  MakeUp* room = openRoom();
  if (!room) {
    state.SkipWithError("no GL context or no room");
    return;
  }
  engine::Renderer& renderer = *engine::Director::shared().getRenderer();
  pickUpShadow();
  if (!room->getCanvas()->isTouchDrawEnabled()) {
    state.SkipWithError("the applier was not picked up");
    closeRoom();
    return;
  }
  bool right = true;
  const long before = bench::allocationCount();
  for (auto _ : state) {
    touches().handleTouchMoved(kTouchId, right ? kLidRight : kLidLeft);
    right = !right;
    engine::Director::shared().mainLoop(kFrame);
    glFinish();
  }
  bench::reportAllocationsPerFrame(state, before);
  state.counters["draw_calls"] = renderer.getStats().drawCalls;
  // What the frame's re-render of the stroke surface alone costs.
  const uint32_t drawsBefore = renderer.getStats().drawCalls;
  room->touchDrawing(room->getStrokeSurface(), room->getCanvas(), room->getSource());
  state.counters["stroke_render_draw_calls"] = renderer.getStats().drawCalls - drawsBefore;
  touches().handleTouchEnded(kTouchId, kLidLeft);
  closeRoom();
}

void BM_PaintingTouchOnly(benchmark::State& state) {
  MakeUp* room = openRoom();
  if (!room) {
    state.SkipWithError("no GL context or no room");
    return;
  }
  pickUpShadow();
  bool right = true;
  const long before = bench::allocationCount();
  for (auto _ : state) {
    touches().handleTouchMoved(kTouchId, right ? kLidRight : kLidLeft);
    right = !right;
    glFinish();
  }
  bench::reportAllocationsPerFrame(state, before);
  touches().handleTouchEnded(kTouchId, kLidLeft);
  closeRoom();
}

void BM_SpongeTouchEvent(benchmark::State& state) {
  MakeUp* room = openRoom();
  if (!room || !room->getSponge()) {
    state.SkipWithError("no GL context, room or sponge");
    return;
  }
  engine::Renderer& renderer = *engine::Director::shared().getRenderer();
  const engine::Vec2 sponge = room->getSponge()->getPosition();
  touches().handleTouchBegan(kTouchId, sponge);
  frames(1);
  bool right = true;
  const long before = bench::allocationCount();
  const int drawsBefore = renderer.getStats().drawCalls;
  for (auto _ : state) {
    touches().handleTouchMoved(kTouchId, right ? kLidRight : kLidLeft);
    right = !right;
    glFinish();
  }
  bench::reportAllocationsPerFrame(state, before);
  state.counters["draw_calls"] =
      static_cast<double>(renderer.getStats().drawCalls - drawsBefore) / static_cast<double>(state.iterations());
  touches().handleTouchEnded(kTouchId, kLidLeft);
  closeRoom();
}

BENCHMARK(BM_PaintingTouchEvent)->Unit(benchmark::kMicrosecond);
// Two fixed lengths, for instruction counts: the difference of two callgrind
// runs divided by 80 is one painting frame (see the header).
BENCHMARK(BM_PaintingTouchEvent)->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintingTouchEvent)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintingTouchOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpongeTouchEvent)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const bench::DataFolder data("makeup");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
