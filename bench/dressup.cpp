// The wardrobe: frames while a finger drags the dresses' thumbnail list, with
// and without the six painted make-up layers on her face (heap allocations
// per frame, draw calls, nodes visited, live texture MiB), and the time to
// put one dress on. Its factory-to-first-frame and idle frame are in
// bench_rooms. Goals: 0 allocations per dragged frame, at most 50 draw
// calls, under 128 MiB of textures.
#include "DressingRoomBench.h"
#include "engine/sprite/RenderTexture.h"
#include "scenes/show/DressUp.h"

namespace {

// The make-up room's six layers, each painted all over.
void paintAllMakeUp() {
  g_makeUpArray.clear();
  engine::Renderer* renderer = engine::Director::shared().getRenderer();
  for (int i = 0; i < 6; ++i) {
    if (engine::RenderTexture* surface = engine::RenderTexture::create(484, 653)) {
      surface->clear(*renderer, {0.2f, 0.1f, 0.3f, 0.4f});
      g_makeUpArray.pushBack(surface);
    }
  }
}

void BM_WardrobeListDrag(benchmark::State& state) {
  g_flagModel = 1;
  g_makeUpArray.clear();
  if (state.range(0) && bench::prepareRooms()) paintAllMakeUp();
  bench::dragListFrames<DressUp>(state, SCENE_DRESS_UP, DressUp::DRESS);
  g_makeUpArray.clear();
}
BENCHMARK(BM_WardrobeListDrag)->ArgName("paint")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WardrobePutOnDress(benchmark::State& state) {
  g_flagModel = 1;
  bench::chooseItems<DressUp>(state, SCENE_DRESS_UP, DressUp::DRESS);
}
BENCHMARK(BM_WardrobePutOnDress)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const bench::RoomDataFolder data;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_makeUpArray.clear();
  return 0;
}
