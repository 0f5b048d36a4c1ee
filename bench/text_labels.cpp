// TrueType label costs on the headless GL context, for 20 labels of a
// layout ("Label 0" … "Label 19", 24 points, default font):
// - BM_TextLabelCreate: creating them, glyphs already cached (warm:1) or
//   with the font's glyph cache emptied before each batch (warm:0);
//   "glyphLoadsPerLabel" counts FreeType glyph loads (goal 0 when warm);
//   items are labels.
// - BM_TextLabelFirstDraw: creating them and drawing each once (the text is
//   rasterised and uploaded at the first draw), glyphs cached.
// - BM_TextLabelSteadyFrame: drawing the unchanged labels; "allocsPerFrame"
//   counts heap allocations per frame (goal 0).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "HeadlessContext.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontResolver.h"
#include "engine/text/TextLabel.h"

namespace {

constexpr int LABELS = 20;
constexpr const char* FONT = "Arial";
constexpr float FONT_SIZE = 24;

std::string labelText(int i) { return "Label " + std::to_string(i); }

engine::FontFace* labelFace() {
  return engine::FontFaceCache::shared().face(engine::FontResolver::shared().fontFileFor(FONT));
}

// A root holding the 20 labels, laid out in a column.
engine::RefPtr<engine::Node> makeLabels() {
  engine::RefPtr<engine::Node> root(engine::Node::create());
  for (int i = 0; i < LABELS; ++i) {
    engine::TextLabel* label = engine::TextLabel::create(labelText(i), FONT, FONT_SIZE);
    label->setPosition(200, 40.0f * static_cast<float>(i + 1));
    root->addChild(label);
  }
  return root;
}

void drawFrame(engine::Renderer& renderer, engine::Node& root) {
  renderer.beginFrame(engine::ViewGeometry());
  root.visit(renderer, engine::AffineTransform::identity());
  renderer.endFrame();
}

void BM_TextLabelCreate(benchmark::State& state) {
  if (!bench::headlessContext()) {
    state.SkipWithError("no GL context");
    return;
  }
  const bool warm = state.range(0) != 0;
  makeLabels();  // opens the face and caches the glyphs
  engine::AutoreleasePool::shared().drain();
  uint64_t loads = 0;
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      engine::FontFaceCache::shared().clear();
      labelFace();  // reopening the file is not label work
      state.ResumeTiming();
    }
    const uint64_t before = labelFace()->glyphLoadCount();
    engine::RefPtr<engine::Node> root = makeLabels();
    loads += labelFace()->glyphLoadCount() - before;
    root = nullptr;
    engine::AutoreleasePool::shared().drain();
  }
  const double labels = static_cast<double>(state.iterations()) * LABELS;
  state.counters["glyphLoadsPerLabel"] = static_cast<double>(loads) / labels;
  state.SetItemsProcessed(static_cast<int64_t>(labels));
}

void BM_TextLabelFirstDraw(benchmark::State& state) {
  if (!bench::headlessContext()) {
    state.SkipWithError("no GL context");
    return;
  }
  engine::Renderer renderer;
  makeLabels();
  engine::AutoreleasePool::shared().drain();
  for (auto _ : state) {
    engine::RefPtr<engine::Node> root = makeLabels();
    drawFrame(renderer, *root);
    root = nullptr;
    engine::AutoreleasePool::shared().drain();
  }
  state.SetItemsProcessed(state.iterations() * LABELS);
}

void BM_TextLabelSteadyFrame(benchmark::State& state) {
  if (!bench::headlessContext()) {
    state.SkipWithError("no GL context");
    return;
  }
  engine::Renderer renderer;
  engine::RefPtr<engine::Node> root = makeLabels();
  engine::AutoreleasePool::shared().drain();
  drawFrame(renderer, *root);  // rasterises and uploads
  const long before = bench::allocationCount();
  for (auto _ : state) drawFrame(renderer, *root);
  state.counters["allocsPerFrame"] =
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_TextLabelCreate)->Arg(1)->Arg(0)->ArgName("warm")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextLabelFirstDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextLabelSteadyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
