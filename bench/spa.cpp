// The spa from the generated asset pack, driven through the touch
// dispatcher on a 768 x 1024 frame: the factory to its first drawn frame,
// the steady idle frame, a frame of a cleanser stroke on the close-up (one
// touch move a frame) and a frame of the shower held over the hair. Each
// frame benchmark reports heap allocations and draw calls per frame and
// the live texture bytes (goals: 0 allocations, at most 50 draw calls,
// under 128 MiB). Figures: docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "HeadlessContext.h"
#include "engine/files/FileUtils.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/texture/TextureCache.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/salon/Spa.h"
#include "toolkit/KQSprite.h"
#include "toolkit/layout/KQLayerPList.h"
#include "toolkit/widgets/KQHScrollLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60;

bool prepare(engine::Renderer*& renderer) {
  static engine::Renderer* shared = nullptr;
  if (!bench::headlessContext()) return false;
  if (!shared) {
    shared = new engine::Renderer();
    engine::FileUtils::shared().setSearchPaths({VELMORA_ASSET_DIR});
    engine::Director::shared().setRenderer(shared);
    engine::Director::shared().setFrameSize({768, 1024});
    Common::loadEffect();
  }
  renderer = shared;
  g_flagModel = 1;
  return true;
}

void frames(int n) {
  for (int i = 0; i < n; ++i) engine::Director::shared().mainLoop(kFrame);
}

// The spa, running, past its greeting and the strip's first glide.
Spa* openSpa() {
  engine::Director& director = engine::Director::shared();
  director.runWithScene(Spa::scene());
  frames(120);
  engine::Scene* scene = director.getRunningScene();
  return scene && !scene->getChildren().empty() ? dynamic_cast<Spa*>(scene->getChildren()[0].get()) : nullptr;
}

// Turns the strip page by page, as swipes would, up to `page`.
void turnTo(Spa* spa, int page) {
  for (int p = spa->getCurrentPage() + 1; p <= page; ++p) {
    spa->getScrollLayer()->showPage(p, true, true);
    frames(40);
  }
}

engine::Vec2 itemOnScreen(Spa* spa, int page, const char* key) {
  KQSprite* item = spa->getPageItem(page, key);
  return item ? item->getParent()->convertToWorldSpace(item->getSavedPosition()) : engine::Vec2();
}

void report(benchmark::State& state, engine::Renderer* renderer, long allocationsBefore) {
  bench::reportAllocationsPerFrame(state, allocationsBefore);
  state.counters["draw_calls"] = renderer->getStats().drawCalls;
  state.counters["texture_MiB"] = static_cast<double>(renderer->getStats().liveTextureBytes) / (1024.0 * 1024.0);
}

void BM_SpaSceneToFirstFrame(benchmark::State& state) {
  engine::Renderer* renderer = nullptr;
  if (!prepare(renderer)) {
    state.SkipWithError("no GL context");
    return;
  }
  engine::Director& director = engine::Director::shared();
  for (auto _ : state) {
    state.PauseTiming();
    director.purge();
    engine::TextureCache::shared().removeAllTextures();
    Spa::resetProcessState();
    state.ResumeTiming();
    director.runWithScene(Spa::scene());
    director.mainLoop(kFrame);
    glFinish();
  }
  director.purge();
}
BENCHMARK(BM_SpaSceneToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_SpaIdleFrame(benchmark::State& state) {
  engine::Renderer* renderer = nullptr;
  if (!prepare(renderer)) {
    state.SkipWithError("no GL context");
    return;
  }
  if (!openSpa()) {
    state.SkipWithError("no spa");
    return;
  }
  const long before = bench::allocationCount();
  for (auto _ : state) {
    engine::Director::shared().mainLoop(kFrame);
    glFinish();
  }
  report(state, renderer, before);
  engine::Director::shared().purge();
}
BENCHMARK(BM_SpaIdleFrame)->Unit(benchmark::kMicrosecond);

// Holds the tool `key` of `page` (picked up and under the finger) and steps
// one frame per iteration, the finger at `finger(step)`.
template <class Finger>
void holdToolFrames(benchmark::State& state, int page, const char* key, engine::Vec2 start, Finger finger) {
  engine::Renderer* renderer = nullptr;
  if (!prepare(renderer)) {
    state.SkipWithError("no GL context");
    return;
  }
  Spa* spa = openSpa();
  if (!spa) {
    state.SkipWithError("no spa");
    return;
  }
  turnTo(spa, page);
  engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
  touches.handleTouchBegan(0, itemOnScreen(spa, page, key));
  frames(30);  // picked up
  touches.handleTouchMoved(0, start);
  frames(120);  // the tool's effects are running
  int step = 0;
  const long before = bench::allocationCount();
  for (auto _ : state) {
    touches.handleTouchMoved(0, finger(step++));
    engine::Director::shared().mainLoop(kFrame);
    glFinish();
  }
  report(state, renderer, before);
  touches.handleTouchEnded(0, start);
  engine::Director::shared().purge();
}

void BM_SpaCreamStroke(benchmark::State& state) {
  // Back and forth across the left cheek, 4 points a move.
  holdToolFrames(state, 3, "002", {230, 480}, [](int step) {
    const int t = step % 100;
    return engine::Vec2(230.0f + static_cast<float>(t < 50 ? t : 100 - t) * 4, 480);
  });
}
BENCHMARK(BM_SpaCreamStroke)->Unit(benchmark::kMicrosecond);

void BM_SpaShowerHeld(benchmark::State& state) {
  // Over the hair, rinsing and wetting it.
  holdToolFrames(state, 0, "shower", {460, 470},
                 [](int step) { return engine::Vec2(460.0f + static_cast<float>(step % 2), 470); });
}
BENCHMARK(BM_SpaShowerHeld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
