// The title scene from the generated asset pack: building it with
// Welcome::scene and drawing its first frame (pictures loaded anew each
// time), and a steady title frame with its draw calls (goal: under 20).
// Measured 2026-12-22 on llvmpipe: about 50 ms to the first frame (under
// callgrind 270 M instructions to build the scene, 480 M to draw the first
// frame, picture decoding and uploads included) and 13 draw calls a frame.
#include <benchmark/benchmark.h>

#include "HeadlessContext.h"
#include "app/Welcome.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/texture/TextureCache.h"

namespace {

// Sets up the director for 768 x 1024 with a renderer; false without GL.
bool prepare(engine::Renderer*& renderer) {
  static engine::Renderer* shared = nullptr;
  if (!bench::headlessContext()) return false;
  if (!shared) {
    shared = new engine::Renderer();
    engine::FileUtils::shared().setSearchPaths({VELMORA_ASSET_DIR});
    engine::Director::shared().setRenderer(shared);
    engine::Director::shared().setFrameSize({768, 1024});
  }
  renderer = shared;
  return true;
}

void BM_TitleSceneToFirstFrame(benchmark::State& state) {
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
    state.ResumeTiming();
    director.runWithScene(Welcome::scene());
    director.mainLoop(1.0f / 60);
    glFinish();
  }
  director.purge();
}
BENCHMARK(BM_TitleSceneToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_SteadyTitleFrame(benchmark::State& state) {
  engine::Renderer* renderer = nullptr;
  if (!prepare(renderer)) {
    state.SkipWithError("no GL context");
    return;
  }
  engine::Director& director = engine::Director::shared();
  director.runWithScene(Welcome::scene());
  for (int i = 0; i < 120; ++i) director.mainLoop(1.0f / 60);  // past the fade-in of the tune and particles
  for (auto _ : state) {
    director.mainLoop(1.0f / 60);
    glFinish();
  }
  state.counters["draw_calls"] = renderer->getStats().drawCalls;
  director.purge();
}
BENCHMARK(BM_SteadyTitleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
