// JSON layout costs on the headless GL context:
// - BM_LayoutCreate: building a 200-node layout (panels, images, buttons,
//   and with labels:1 twenty text labels) against cJSON's bare parse of the same file; "overheadRatio" is
//   layout time ÷ parse time (goal under 5). For instructions run both under
//   callgrind, e.g.
//     valgrind --tool=callgrind bench_layouts --benchmark_filter=LayoutCreate
//   and compare the inclusive counts of KQLayerJson::initFromJsonFile and cJSON_Parse.
// - BM_SkeletonNodesShareOneParse: a layout with two skeleton nodes of one
//   file; "parsesPerLayout" counts the skeleton JSON parses (goal 1).
// - BM_PreloadLongestFrame: preloading 40 pictures of 256 × 256 while the
//   engine thread runs frames; "longestFrameMs" is the slowest frame.
#include <benchmark/benchmark.h>

#include <cjson/cJSON.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "HeadlessContext.h"
#include "engine/files/FileUtils.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/texture/TextureCache.h"
#include "toolkit/layout/KQLayerJson.h"
#include "toolkit/layout/KQLayerJsonPreload.h"
#include "toolkit/layout/KQSkeletonDataCache.h"

namespace {

using Clock = std::chrono::steady_clock;

// A temporary asset folder on the search path, with a picture per name.
class Assets {
 public:
  // The process id in the folder name keeps two bench processes apart. Construct this before
  // creating a layout: the layouts name their files without a folder, and the search path set here
  // is what leads to them.
  Assets() : root_(std::filesystem::temp_directory_path() / ("velmora-bench-layouts-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(root_);
    engine::FileUtils::shared().setSearchPaths({root_.string()});
  }
  ~Assets() { std::filesystem::remove_all(root_); }
  void picture(const std::string& name, int size) {
    // Each byte is 180, alpha included, so the picture is a half-clear grey. A size of 16 takes 16
    // × 16 × 4 = 1,024 bytes. The product is formed as int before the cast, so size has to stay
    // small enough for its square to fit.
    std::vector<uint8_t> rgba(static_cast<size_t>(size * size) * 4, 180);
    engine::RefPtr<engine::Image> image = engine::Image::createWithRGBA(size, size, rgba.data(), false);
    image->saveToFile((root_ / name).string(), true);
  }
  // The stream is a temporary, closed at the end of the statement, so the content is on disk
  // before a layout reads it.
  void text(const std::string& name, const std::string& content) { std::ofstream(root_ / name) << content; }

 private:
  std::filesystem::path root_;
};

// Takes `options` as bare JSON members without their braces and `children` as widgets already
// joined by commas. With no children the key is left out: kind "Label" and options "x":1 give
// {"classname":"Label","options":{"x":1}}.
std::string widget(const std::string& kind, const std::string& options, const std::string& children = "") {
  return R"({"classname":")" + kind + R"(","options":{)" + options + "}" +
         (children.empty() ? "" : R"(,"children":[)" + children + "]") + "}";
}

// 20 panels of 9 children each, under the root panel: 200 nodes; with
// `labels` one child per panel is a text label (rasterised when built).
std::string twoHundredNodeLayout(bool labels) {
  std::string panels;
  for (int p = 0; p < 20; ++p) {
    std::string children;
    for (int c = 0; c < 9; ++c) {
      // Ends on a bare number so that the caller can append further members, each piece starting
      // with its own comma. For p = 3 and c = 7 it reads "name":"n3_7","x":210,"y":70.
      const std::string name = R"("name":"n)" + std::to_string(p) + "_" + std::to_string(c) + R"(","x":)" +
                               std::to_string(c * 30) + R"(,"y":)" + std::to_string(c * 10);
      std::string child;
      // Children 0 to 5 are images, 6 and 7 buttons, and 8 is the label or a third button. The
      // node count is thus the same for both values of `labels`: 120 images with 40 buttons and 20
      // labels, or with 60 buttons.
      if (c < 6) child = widget("ImageView", name + R"(,"fileNameData":{"path":"pic.png"},"opacity":200)");
      else if (c < 8 || !labels) child = widget("Button", name + R"(,"normalData":{"path":"pic.png"},"pressedData":{"path":"pic.png"})");
      else child = widget("Label", name + R"(,"text":"Label )" + std::to_string(p) + R"(","fontSize":24)");
      // The comma goes before each child but the first, as JSON allows none after the last.
      children += (c ? "," : "") + child;
    }
    panels += (p ? "," : "") + widget("Panel", R"("name":"panel)" + std::to_string(p) +
                                                   R"(","width":300,"height":100,"clipAble":true)", children);
  }
  return R"({"widgetTree":)" + widget("Panel", R"("width":768,"height":1024)", panels) + "}";
}

void BM_LayoutCreate(benchmark::State& state) {
  if (!bench::headlessContext()) {
    state.SkipWithError("no GL context");
    return;
  }
  Assets assets;
  assets.picture("pic.png", 16);
  const std::string text = twoHundredNodeLayout(state.range(0) != 0);
  assets.text("big.json", text);
  engine::RefPtr<KQLayerJson>(KQLayerJson::create("big.json"));  // pictures and glyphs cached, as after a preload
  engine::AutoreleasePool::shared().drain();

  constexpr int PARSES = 200;
  const auto parseStart = Clock::now();
  // Freeing the tree is part of the measured parse, just as the layout loop below counts its pool
  // drain.
  for (int i = 0; i < PARSES; ++i) cJSON_Delete(cJSON_Parse(text.c_str()));
  const double parseNs = std::chrono::duration<double, std::nano>(Clock::now() - parseStart).count() / PARSES;

  // Summed by hand because the ratio to the parse time is needed inside the function, where the
  // library's own timing is not at hand.
  double layoutNs = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    KQLayerJson* layer = KQLayerJson::create("big.json");
    benchmark::DoNotOptimize(layer);
    // Draining inside the timed span counts the release of pooled objects as well as the building,
    // and keeps them from piling up over the iterations.
    engine::AutoreleasePool::shared().drain();
    layoutNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  }
  layoutNs /= static_cast<double>(state.iterations());
  state.counters["nodes"] = 200;
  state.counters["cjsonParseUs"] = parseNs / 1000;
  state.counters["layoutUs"] = layoutNs / 1000;
  // Both times are mean nanoseconds, so the ratio has no unit: a layout of 400,000 ns against a
  // parse of 100,000 ns gives 4.
  state.counters["overheadRatio"] = layoutNs / parseNs;
  engine::TextureCache::shared().removeAllTextures();
}

// The one region, body, covers the whole 32 × 32 page, the size at which body.png is written. Its
// name must match the attachment in the skeleton below.
constexpr const char* SKELETON_ATLAS =
    "\nbody.png\nsize: 32, 32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nbody\n  rotate: false\n"
    "  xy: 0, 0\n  size: 32, 32\n  orig: 32, 32\n  offset: 0, 0\n  index: -1\n";
constexpr const char* SKELETON_JSON =
    R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"body"}],)"
    R"("skins":{"default":{"s":{"body":{"width":32,"height":32}}}},"animations":{"idle":{}}})";

void BM_SkeletonNodesShareOneParse(benchmark::State& state) {
  if (!bench::headlessContext()) {
    state.SkipWithError("no GL context");
    return;
  }
  Assets assets;
  assets.picture("body.png", 32);
  assets.text("body.atlas", SKELETON_ATLAS);
  assets.text("body.json", SKELETON_JSON);
  // customProperty is a string that itself holds JSON. The raw literal keeps the backslashes, so
  // the inner quotes arrive in the file escaped.
  const std::string skeletonProperty =
      R"("customProperty":"{\"JsonFile\":\"body.json\",\"AtlasFile\":\"body.atlas\"}")";
  assets.text("two.json", R"({"widgetTree":)" +
                              widget("Panel", R"("width":100,"height":100)",
                                     widget("TNSpineView", R"("name":"a",)" + skeletonProperty) + "," +
                                         widget("TNSpineView", R"("name":"b",)" + skeletonProperty)) +
                              "}");
  // The count runs on across layouts, so only the difference matters. Ten layouts with ten parses
  // give 1; a separate parse for each of the two nodes would give 2.
  const long before = KQSkeletonData::getParseCount();
  for (auto _ : state) {
    KQLayerJson* layer = KQLayerJson::create("two.json");
    benchmark::DoNotOptimize(layer);
    engine::AutoreleasePool::shared().drain();
  }
  state.counters["parsesPerLayout"] =
      static_cast<double>(KQSkeletonData::getParseCount() - before) / static_cast<double>(state.iterations());
  engine::TextureCache::shared().removeAllTextures();
}

void BM_PreloadLongestFrame(benchmark::State& state) {
  if (!bench::headlessContext()) {
    state.SkipWithError("no GL context");
    return;
  }
  Assets assets;
  std::string children;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "p" + std::to_string(i) + ".png";
    assets.picture(name, 256);
    // Forty different names, so no picture can stand in for another; decoded, they come to 40 ×
    // 256 KiB = 10 MiB.
    children += (i ? "," : "") + widget("ImageView", R"("name":"i)" + std::to_string(i) + R"(","fileNameData":{"path":")" + name + R"("})");
  }
  assets.text("scene.json", R"({"widgetTree":)" + widget("Panel", R"("width":768,"height":1024)", children) + "}");
  engine::Director& director = engine::Director::shared();
  director.runWithScene(engine::Scene::create());
  // Lives outside the iterations, so the result is the slowest frame of the whole run, not a mean.
  double longestMs = 0;
  for (auto _ : state) {
    // Empties the cache so that each iteration loads the pictures afresh instead of finding those
    // of the one before.
    engine::TextureCache::shared().removeAllTextures();
    bool done = false;
    KQLayerJsonPreload::getInstance()->asyncPreload("scene.json", nullptr,
                                                    [&done](const std::string&, void*) { done = true; });
    // The callback writes to `done` by reference; the flag is still alive then because this loop
    // ends only once it is set.
    while (!done) {
      const auto start = Clock::now();
      director.mainLoop(1.0f / 60);  // also delivers the preloaded pictures
      longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  state.counters["longestFrameMs"] = longestMs;
  director.purge();
  engine::TextureCache::shared().removeAllTextures();
}

}  // namespace

BENCHMARK(BM_LayoutCreate)->Arg(0)->Arg(1)->ArgName("labels")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkeletonNodesShareOneParse)->Unit(benchmark::kMicrosecond);
// The iteration count is fixed because a maximum tends to grow with the number of frames sampled;
// five preloads each time keep runs comparable.
BENCHMARK(BM_PreloadLongestFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
