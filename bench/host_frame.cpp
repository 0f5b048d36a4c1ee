// The host's share of a frame: one headless frame of the demo scene through
// platform::Host (SDL event poll, input delivery to the touch dispatcher, the
// director's frame with drawing on llvmpipe, buffer swap) while a finger
// drags. Reports heap allocations per frame after warm-up; the goal is 0.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "AllocationCounter.h"
#include "engine/base/Log.h"
#include "platform/demo/DemoApplication.h"
#include "platform/host/Host.h"

namespace {

constexpr int WARM_UP_FRAMES = 60;

void BM_HostFrameWhileDragging(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::setLogQuiet(true);
  platform::HostOptions options;
  options.headless = true;
  options.width = 576;
  options.height = 768;
  options.frames = platform::MAX_FRAME_COUNT;
  options.dataDir = (std::filesystem::temp_directory_path() / "velmora-bench-host").string();
  platform::DemoApplication app;
  platform::Host host(options);
  if (!host.open(app)) {
    state.SkipWithError("the host cannot start headless");
    return;
  }
  platform::InputEvent touch;
  touch.type = platform::InputEvent::Type::TouchBegan;
  touch.location = {100, 100};
  host.deliver(touch);
  touch.type = platform::InputEvent::Type::TouchMoved;
  float x = 100;
  const auto dragStep = [&] {
    x = x > 700 ? 100 : x + 3;
    touch.location = {x, 400};
    host.deliver(touch);
    host.step();
  };
  for (int i = 0; i < WARM_UP_FRAMES; ++i) dragStep();

  const long before = bench::allocationCount();
  for (auto _ : state) dragStep();
  bench::reportAllocationsPerFrame(state, before);
  host.close();
  std::filesystem::remove_all(options.dataDir);
  engine::setLogQuiet(false);
}
BENCHMARK(BM_HostFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
