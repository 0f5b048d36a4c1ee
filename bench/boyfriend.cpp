// The boyfriend's room: frames while a finger drags the clothes' thumbnail
// list (heap allocations per frame, draw calls, nodes visited, live texture
// MiB), and the time to put one garment on. Its factory-to-first-frame and
// idle frame are in bench_rooms. Goals: 0 allocations per dragged frame, at
// most 50 draw calls, under 128 MiB of textures.
#include "DressingRoomBench.h"
#include "scenes/show/BoyFriend.h"

namespace {

constexpr int kClothes = 1;

void BM_BoyFriendListDrag(benchmark::State& state) {
  bench::dragListFrames<BoyFriend>(state, SCENE_BOYFRIEND, kClothes);
}
BENCHMARK(BM_BoyFriendListDrag)->Unit(benchmark::kMicrosecond);

void BM_BoyFriendPutOnClothes(benchmark::State& state) {
  bench::chooseItems<BoyFriend>(state, SCENE_BOYFRIEND, kClothes);
}
BENCHMARK(BM_BoyFriendPutOnClothes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const bench::RoomDataFolder data;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
