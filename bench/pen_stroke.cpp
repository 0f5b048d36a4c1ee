// Painting and item strips on the headless GL context (SDL_VIDEODRIVER=offscreen
// is chosen when unset).
// - StrokeEvent: a 100-point canvas stroke through the touch dispatcher, the
//   points 3 apart, a 16 x 16 brush at draw step 1: dabs, draw calls and heap
//   allocations per touch event (goal: one draw call whatever the dab count,
//   0 allocations; a double pen draws each brush and then composes the two
//   surfaces in the overlay: 3 draw calls, 2 of them full-surface copies, so
//   about 60 times the time on llvmpipe), and time per event. For instructions per event run
//     valgrind --tool=callgrind bench_pen_stroke --benchmark_filter=StrokeEvent/0/iterations:20
//   and divide KQCanvas::doTouchMoved's inclusive count by 20 x 99: about
//   20,200 instructions per event (3.6 dabs), 11,300 of them placing and
//   queuing the stamps, the rest opening and closing the surface and the
//   driver's draw (measured 2026-12-22 on llvmpipe: 0 allocations, 1 draw call).
// - UndoMemory: 20 strokes on a 256 x 256 canvas with an undo limit of 5: the
//   bytes the history holds against limit x width x height x 4.
// - LazyStrip: a 100-item strip of lazy pictures shown page by page from end
//   to end: the most items loaded at once (goal: the current page and its two
//   neighbours, about 15 of 100).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "AllocationCounter.h"
#include "HeadlessContext.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/texture/TextureCache.h"
#include "toolkit/KQUtils.h"
#include "toolkit/paint/KQCanvas.h"
#include "toolkit/paint/KQPenDouble.h"
#include "toolkit/widgets/KQHScrollLayer.h"

namespace {

// A w x h picture of one colour, put in the texture cache under `key`.
void cachePicture(const std::string& key, int w, int h, uint8_t alpha) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w * h) * 4, alpha);
  engine::RefPtr<engine::Image> image(engine::Image::createWithRGBA(w, h, rgba.data(), true));
  engine::TextureCache::shared().addImage(*image, key);
}

// A running scene drawn by a renderer on the headless context; false when there is none.
bool setUp(std::unique_ptr<engine::Renderer>& renderer) {
  platform::SdlGLContext* gl = bench::headlessContext();
  if (!gl || !gl->makeCurrent()) return false;
  renderer = std::make_unique<engine::Renderer>();
  engine::Director::shared().setRenderer(renderer.get());
  engine::Director::shared().runWithScene(engine::Scene::create());
  cachePicture("bench/brush.png", 16, 16, 255);
  cachePicture("base/none.png", 2, 2, 0);
  return true;
}

void tearDown() {
  engine::Director::shared().purge();
  engine::Director::shared().setRenderer(nullptr);
  engine::TextureCache::shared().removeAllTextures();
}

KQCanvas* addCanvas(int size, bool doublePen = false) {
  KQCanvas* canvas = KQCanvas::create();
  canvas->setCanvasSize(size, size);
  canvas->setPen(doublePen ? KQPenDouble::create("bench/brush.png", 200, "bench/brush.png")
                           : KQPen::create("bench/brush.png"));
  canvas->setTouchDrawEnabled(true, false, false, false);
  engine::Director::shared().getRunningScene()->addChild(canvas);
  return canvas;
}

void BM_StrokeEvent(benchmark::State& state) {
  std::unique_ptr<engine::Renderer> renderer;
  if (!setUp(renderer)) {
    state.SkipWithError("no GL context");
    return;
  }
  constexpr int kPoints = 100;
  addCanvas(512, state.range(0) == 1);
  engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
  const engine::RenderStats& stats = renderer->getStats();
  long allocations = 0;
  uint64_t draws = 0, vertices = 0;
  for (auto _ : state) {
    touches.handleTouchBegan(1, {10, 10});
    const long before = bench::allocationCount();
    const uint32_t drawsBefore = stats.drawCalls, verticesBefore = stats.vertices;
    for (int i = 1; i < kPoints; ++i) {
      touches.handleTouchMoved(1, {10.0f + 3.0f * static_cast<float>(i), 10.0f + static_cast<float>(i % 7)});
    }
    allocations += bench::allocationCount() - before;
    draws += stats.drawCalls - drawsBefore;
    vertices += stats.vertices - verticesBefore;
    touches.handleTouchEnded(1, {10.0f + 3.0f * kPoints, 10});
  }
  const double events = static_cast<double>(state.iterations()) * (kPoints - 1);
  state.counters["dabs_per_event"] = static_cast<double>(vertices) / 4 / events;
  state.counters["draws_per_event"] = static_cast<double>(draws) / events;
  state.counters["allocs_per_event"] = static_cast<double>(allocations) / events;
  state.counters["time_per_event"] = benchmark::Counter(events, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  tearDown();
}
// Argument 0: one pen into the surface; 1: a double pen composed in the overlay.
BENCHMARK(BM_StrokeEvent)->Arg(0)->Arg(1);
// A fixed count for callgrind.
BENCHMARK(BM_StrokeEvent)->Arg(0)->Iterations(20);

void BM_UndoMemory(benchmark::State& state) {
  std::unique_ptr<engine::Renderer> renderer;
  if (!setUp(renderer)) {
    state.SkipWithError("no GL context");
    return;
  }
  constexpr int kSize = 256;
  constexpr unsigned kLimit = 5;
  KQCanvas* canvas = addCanvas(kSize);
  canvas->enableUndo(true, kLimit);
  engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
  size_t held = 0;
  for (auto _ : state) {
    for (int s = 0; s < 20; ++s) {
      touches.handleTouchBegan(1, {10, 10.0f + static_cast<float>(s)});
      touches.handleTouchMoved(1, {200, 10.0f + static_cast<float>(s)});
      touches.handleTouchEnded(1, {200, 10.0f + static_cast<float>(s)});
    }
    held = 0;
    for (const auto& snapshot : canvas->getUndoHistory()->snapshots) held += snapshot->getDataLength();
  }
  state.counters["history_bytes"] = static_cast<double>(held);
  state.counters["limit_bytes"] = static_cast<double>(kLimit) * kSize * kSize * 4;
  tearDown();
}
BENCHMARK(BM_UndoMemory)->Iterations(3);

void BM_LazyStrip(benchmark::State& state) {
  std::unique_ptr<engine::Renderer> renderer;
  if (!setUp(renderer)) {
    state.SkipWithError("no GL context");
    return;
  }
  std::vector<std::string> files;
  for (int i = 0; i < 100; ++i) {
    files.push_back(KQUtils::createFileName("bench/item", i));
    cachePicture(files.back(), 64, 64, 255);
  }
  const KQScrollItemList items = KQScrollItem::itemsSpriteWithFileVector(files, true, 0, 100, 1, 120, 100);
  KQHScrollLayer* strip = KQHScrollLayer::create();
  strip->initWithItems(&items, KQScrollLayerDef{.scrollRect = {0, 50, 590, 100}, .lazy = true, .clip = true});
  engine::Director::shared().getRunningScene()->addChild(strip);
  auto loaded = [&] {
    int n = 0;
    for (KQScrollItem* item : strip->getItems()) n += static_cast<KQSprite*>(item->getContentNode())->isSpriteLoaded();
    return n;
  };
  int most = 0;
  for (auto _ : state) {
    for (int page = 0; page < strip->getPageCount(); ++page) {
      strip->showPage(page, false, false);
      most = std::max(most, loaded());
    }
  }
  state.counters["most_items_loaded"] = most;
  state.counters["items"] = static_cast<double>(strip->getItemCount());
  tearDown();
}
BENCHMARK(BM_LazyStrip);

}  // namespace

BENCHMARK_MAIN();
