// Resident memory of a long headless run: 4,000 frames of the demo scene
// through platform::Host, the resident size read from /proc before and after.
// Reports the growth per 1,000 frames after warm-up; the goal is flat (the
// host waits for the GL driver each headless frame, or Mesa piles up memory).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "platform/demo/DemoApplication.h"
#include "platform/host/Host.h"

namespace {

constexpr int WARM_UP_FRAMES = 200;
constexpr int MEASURED_FRAMES = 4000;

double residentMegabytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_HeadlessRunResidentMemory(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::setLogQuiet(true);
  platform::HostOptions options;
  options.headless = true;
  options.frames = platform::MAX_FRAME_COUNT;
  options.dataDir = (std::filesystem::temp_directory_path() / ("velmora-bench-memory-" + std::to_string(getpid())))
                        .string();
  platform::DemoApplication app;
  platform::Host host(options);
  if (!host.open(app)) {
    state.SkipWithError("the host cannot start headless");
    return;
  }
  for (int i = 0; i < WARM_UP_FRAMES; ++i) host.step();
  const double before = residentMegabytes();
  for (auto _ : state) host.step();
  const double after = residentMegabytes();
  state.counters["rss_start_MB"] = before;
  state.counters["rss_end_MB"] = after;
  state.counters["rss_growth_MB_per_1000_frames"] = (after - before) * 1000.0 / static_cast<double>(state.iterations());
  host.close();
  std::filesystem::remove_all(options.dataDir);
  engine::setLogQuiet(false);
}
BENCHMARK(BM_HeadlessRunResidentMemory)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
