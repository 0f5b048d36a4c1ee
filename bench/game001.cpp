// The jigsaw while a piece is dragged over the strip: the piece pulled out of
// the strip and moved to and fro above it, one touch move a frame, on level
// 3 (20 pieces, the fullest strip). Reports heap allocations per frame (goal
// 0), draw calls per frame and live texture MiB; the game's factory to first
// frame and its steady idle frame are in bench_rooms.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "DataFolder.h"
#include "HeadlessContext.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefaults.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "scenes/common/Common.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/games/Game001.h"
#include "scenes/street/DailyBonus.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;
// The front of the strip and the explanation's "ok", in design points.
const engine::Vec2 kFirstPiece{151, 70};
const engine::Vec2 kExplanationOk{384, 282};

void steps(int frames) {
  for (int i = 0; i < frames; ++i) engine::Director::shared().mainLoop(kFrame);
}

void BM_JigsawPieceDraggedOverTheStrip(benchmark::State& state) {
  if (!bench::headlessContext()) {
    state.SkipWithError("no GL context");
    return;
  }
  const bench::DataFolder data;
  engine::Renderer renderer;
  engine::FileUtils::shared().setSearchPaths({VELMORA_ASSET_DIR});
  engine::Director& director = engine::Director::shared();
  director.setRenderer(&renderer);
  director.setFrameSize({768, 1024});
  TO_SCALE_WIDTH = director.getVisibleSize().width / DESIGN_WIDTH;
  Common::loadEffect();
  engine::UserDefaults::shared().setInt(DailyBonus::KEY_DAYS, 3);

  director.runWithScene(Game001::scene());
  steps(100);  // the preview, then the explanation
  engine::TouchDispatcher& touches = director.getTouchDispatcher();
  touches.handleTouchBegan(1, kExplanationOk);
  touches.handleTouchEnded(1, kExplanationOk);
  steps(60);
  touches.handleTouchBegan(1, kFirstPiece);
  steps(1);
  touches.handleTouchMoved(1, kFirstPiece + engine::Vec2(0, 60));  // out of the strip
  steps(30);
  glFinish();

  int frame = 0;
  const long before = bench::allocationCount();
  for (auto _ : state) {
    const float x = 150.0f + static_cast<float>(frame++ % 400);
    touches.handleTouchMoved(1, {x, 120});
    director.mainLoop(kFrame);
    glFinish();
  }
  bench::reportAllocationsPerFrame(state, before);
  const engine::RenderStats& stats = renderer.getStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["texture_MiB"] = static_cast<double>(stats.liveTextureBytes) / kBytesPerMiB;
  touches.handleTouchEnded(1, {150, 120});
  director.purge();
  director.setRenderer(nullptr);
}
BENCHMARK(BM_JigsawPieceDraggedOverTheStrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
