// Flood fill of a 1024 x 1024 picture whose boundary is a maze (passages one
// pixel wide, generated from a fixed seed, every passage reachable): filled
// megapixels per second for KQGraphics::fillColor, next to a plain
// four-neighbour pixel-stack fill of the same picture as a baseline and, when
// the build found OpenCV (scripts/bench.sh installs it), cv::floodFill. For
// instructions per filled pixel run it under callgrind:
//   valgrind --tool=callgrind bench_flood_fill --benchmark_filter=KQGraphics
// and divide the fill's inclusive instructions by the "pixels" counter: about
// 88 instructions per filled pixel (measured 2026-12-22, 522,241 pixels).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

#if VELMORA_WITH_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "toolkit/KQGraphics.h"

namespace {

constexpr int SIDE = 1024;
constexpr engine::Color4B WALL{0, 0, 0, 255};
constexpr engine::Color4B FILL{255, 0, 0, 255};

// White cells at odd coordinates joined by carving the walls between them
// (depth-first, with an explicit stack), black everywhere else.
std::vector<uint8_t> mazePixels() {
  std::vector<uint8_t> rgba(static_cast<size_t>(SIDE) * SIDE * 4, 0);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  auto open = [&](int x, int y) { std::memset(&rgba[(static_cast<size_t>(y) * SIDE + x) * 4], 255, 3); };
  const int cells = (SIDE - 2) / 2;  // cells per side
  std::vector<bool> seen(static_cast<size_t>(cells) * cells, false);
  std::mt19937 random(1234);
  std::vector<std::pair<int, int>> stack{{0, 0}};
  seen[0] = true;
  open(1, 1);
  while (!stack.empty()) {
    const auto [cx, cy] = stack.back();
    std::pair<int, int> next[4];
    int n = 0;
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    for (int d = 0; d < 4; ++d) {
      const int nx = cx + dx[d], ny = cy + dy[d];
      if (nx >= 0 && ny >= 0 && nx < cells && ny < cells && !seen[static_cast<size_t>(ny) * cells + nx]) {
        next[n++] = {nx, ny};
      }
    }
    if (n == 0) {
      stack.pop_back();
      continue;
    }
    const auto [nx, ny] = next[random() % n];
    seen[static_cast<size_t>(ny) * cells + nx] = true;
    open(cx + nx + 1, cy + ny + 1);  // the wall between the two cells
    open(2 * nx + 1, 2 * ny + 1);
    stack.push_back({nx, ny});
  }
  return rgba;
}

const std::vector<uint8_t>& maze() {
  static const std::vector<uint8_t> pixels = mazePixels();
  return pixels;
}

size_t countFilled(const engine::Image& image) {
  size_t n = 0;
  for (int y = 0; y < SIDE; ++y) {
    for (int x = 0; x < SIDE; ++x) {
      engine::Color4B c;
      KQGraphics::getImagePointColor(image, x, y, c);
      n += c == FILL;
    }
  }
  return n;
}

void reportRate(benchmark::State& state, size_t filled) {
  state.counters["pixels"] = static_cast<double>(filled);
  state.counters["Mpx/s"] = benchmark::Counter(static_cast<double>(filled) * static_cast<double>(state.iterations()) / 1e6,
                                               benchmark::Counter::kIsRate);
}

void BM_KQGraphicsFillMaze(benchmark::State& state) {
  engine::RefPtr<engine::Image> image = engine::Image::createWithRGBA(SIDE, SIDE, maze().data(), false);
  const std::vector<engine::Color4B> boundaries{WALL};
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(image->getData(), maze().data(), maze().size());
    state.ResumeTiming();
    KQGraphics::fillColor(*image, {1, 1}, FILL, boundaries, 0);
    benchmark::DoNotOptimize(image->getData());
  }
  reportRate(state, countFilled(*image));
}
BENCHMARK(BM_KQGraphicsFillMaze)->Unit(benchmark::kMillisecond);

// Baseline: every filled pixel pushes its four neighbours.
void pixelStackFill(engine::Image& image, int x0, int y0) {
  uint8_t* data = image.getData();
  std::vector<std::pair<int, int>> stack{{x0, y0}};
  uint32_t wall, fill;
  const uint8_t w[4] = {WALL.r, WALL.g, WALL.b, WALL.a}, f[4] = {FILL.r, FILL.g, FILL.b, FILL.a};
  std::memcpy(&wall, w, 4);
  std::memcpy(&fill, f, 4);
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    if (x < 0 || y < 0 || x >= SIDE || y >= SIDE) continue;
    uint8_t* p = data + (static_cast<size_t>(y) * SIDE + x) * 4;
    uint32_t v;
    std::memcpy(&v, p, 4);
    if (v == wall || v == fill) continue;
    std::memcpy(p, &fill, 4);
    stack.push_back({x + 1, y});
    stack.push_back({x - 1, y});
    stack.push_back({x, y + 1});
    stack.push_back({x, y - 1});
  }
}

void BM_PixelStackFillMaze(benchmark::State& state) {
  engine::RefPtr<engine::Image> image = engine::Image::createWithRGBA(SIDE, SIDE, maze().data(), false);
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(image->getData(), maze().data(), maze().size());
    state.ResumeTiming();
    pixelStackFill(*image, 1, 1);
    benchmark::DoNotOptimize(image->getData());
  }
  reportRate(state, countFilled(*image));
}
BENCHMARK(BM_PixelStackFillMaze)->Unit(benchmark::kMillisecond);

#if VELMORA_WITH_OPENCV
// OpenCV fills 1- or 3-channel pictures: the maze as 3 channels, four-way
// connectivity, exact colour match (the maze has only walls and floor).
void BM_OpenCVFloodFillMaze(benchmark::State& state) {
  cv::Mat rgba(SIDE, SIDE, CV_8UC4, const_cast<uint8_t*>(maze().data()));
  cv::Mat source;
  cv::cvtColor(rgba, source, cv::COLOR_RGBA2RGB);
  cv::Mat picture = source.clone();
  int filled = 0;
  for (auto _ : state) {
    state.PauseTiming();
    source.copyTo(picture);
    state.ResumeTiming();
    filled = cv::floodFill(picture, cv::Point(1, 1), cv::Scalar(FILL.r, FILL.g, FILL.b), nullptr, cv::Scalar(),
                           cv::Scalar(), 4);
    benchmark::DoNotOptimize(picture.data);
  }
  reportRate(state, static_cast<size_t>(filled));
}
BENCHMARK(BM_OpenCVFloodFillMaze)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
