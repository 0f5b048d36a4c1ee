// The bug-catching and falling-things games while they are played, one
// benchmark iteration being one frame: creatures rising, staying and sinking
// with every risen bug tapped, and things falling while the pillow is dragged
// from side to side under them. Reports heap allocations per frame overall
// and on the quiet frames, where nothing but movement happens (goal 0): a new
// creature or falling thing is a new sprite, a tap or a catch starts actions
// and a new time is a new label texture, and those frames allocate. Also
// draw calls (goal: at most 50), nodes visited and live texture MiB (goal:
// under 128).
#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocationCounter.h"
#include "RoomBench.h"
#include "app/GameScenes.h"
#include "engine/texture/TextureCache.h"
#include "engine/platform/RandomSeed.h"
#include "engine/scene/Scene.h"
#include "scenes/common/DutyExplanation.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/games/Game003.h"
#include "scenes/games/Game004.h"
#include "toolkit/layout/KQLayerJson.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;
// Frames measured: 30 s of the bug-catching game, 25 s of the falling things.
constexpr int kGame003Frames = 1800;
constexpr int kGame004Frames = 1500;

void step(int frames) {
  for (int i = 0; i < frames; ++i) engine::Director::shared().mainLoop(kFrame);
}

engine::Vec2 worldCentre(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

void tapAt(engine::Vec2 at) {
  engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
  touches.handleTouchBegan(1, at);
  touches.handleTouchEnded(1, at);
}

// Taps "ok" on the explanation open on `game`, once it has zoomed in.
void closeExplanation(engine::Node* game) {
  step(40);
  for (const auto& child : game->getChildren()) {
    auto* dialog = dynamic_cast<DutyExplanation*>(child.get());
    auto* layout = dialog && dialog->isShowing() ? dynamic_cast<KQLayerJson*>(dialog->getContent()) : nullptr;
    if (engine::Node* ok = layout ? layout->getSubNodeByKey("ok") : nullptr) tapAt(worldCentre(ok));
  }
}

// A fresh start: no scene, no pictures.
void resetWorld() {
  engine::Director::shared().purge();
  engine::TextureCache::shared().removeAllTextures();
}

template <class Game>
Game* openGame(int number) {
  resetWorld();
  engine::setRandomSeed(3);
  engine::Scene* scene = createScene(number);
  if (!scene) return nullptr;
  engine::Director::shared().runWithScene(scene);
  step(1);
  return scene->getChildren().empty() ? nullptr : dynamic_cast<Game*>(scene->getChildren()[0].get());
}

void report(benchmark::State& state, long allocations, long quietAllocations, int quietFrames, int made) {
  const engine::RenderStats& stats = engine::Director::shared().getRenderer()->getStats();
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["quiet_allocs_per_frame"] = quietFrames ? static_cast<double>(quietAllocations) / quietFrames : 0;
  state.counters["sprites_made"] = made;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["nodes"] = stats.nodesVisited;
  state.counters["texture_MiB"] = static_cast<double>(stats.liveTextureBytes) / kBytesPerMiB;
}

void BM_Game003Playing(benchmark::State& state) {
  if (!bench::prepareRooms()) {
    state.SkipWithError("no GL context");
    return;
  }
  Game003* game = openGame<Game003>(SCENE_GAME003);
  if (!game) {
    state.SkipWithError("the game cannot be built");
    return;
  }
  closeExplanation(game);
  closeExplanation(game);
  step(120);
  long allocations = 0, quietAllocations = 0;
  int quietFrames = 0;
  // Whatever else than movement a frame may bring.
  auto events = [game] {
    return game->getModel()->getMade() * 1000000 + static_cast<int>(game->getModel()->getActive().size()) * 1000 +
           game->getTimeLeft();
  };
  for (auto _ : state) {
    const int eventsBefore = events();
    const long before = bench::allocationCount();
    bool tapped = false;
    for (const auto& child : game->getLayout()->getChildren()) {
      auto* sprite = dynamic_cast<KQSprite*>(child.get());
      const _Inset* inset = sprite && sprite->getHandlerTarget() == game && sprite->isEnabled()
                                ? game->getModel()->getInsetByTag(sprite->getTag())
                                : nullptr;
      if (inset && inset->score > 0 && sprite->getPositionY() >= inset->rectangle.midY()) {
        tapAt(worldCentre(sprite));
        tapped = true;
        break;
      }
    }
    engine::Director::shared().mainLoop(kFrame);
    glFinish();
    const long spent = bench::allocationCount() - before;
    allocations += spent;
    if (!tapped && events() == eventsBefore) {
      quietAllocations += spent;
      ++quietFrames;
    }
  }
  report(state, allocations, quietAllocations, quietFrames, game->getModel()->getMade());
  resetWorld();
}
BENCHMARK(BM_Game003Playing)->Iterations(kGame003Frames)->Unit(benchmark::kMicrosecond);

void BM_Game004PillowDragged(benchmark::State& state) {
  if (!bench::prepareRooms()) {
    state.SkipWithError("no GL context");
    return;
  }
  Game004* game = openGame<Game004>(SCENE_GAME004);
  KQSprite* pillow = game ? game->getLayout()->getSubSpriteByKey("pillow") : nullptr;
  if (!pillow) {
    state.SkipWithError("the game cannot be built");
    return;
  }
  closeExplanation(game);
  step(50);
  engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
  const engine::Vec2 grip = worldCentre(pillow);
  touches.handleTouchBegan(2, grip);
  step(1);
  // The first move; things fall from a second later.
  touches.handleTouchMoved(2, {grip.x + 30, grip.y});
  step(70);
  int frame = 0;
  auto made = [game] { return game->getMade(0) + game->getMade(1) + game->getMade(2); };
  // Whatever else than movement a frame may bring: a thing born or landed,
  // a catch (its fall and catch test give way to the shrinking), a new time.
  auto events = [game, &made] {
    int caught = 0;
    for (const auto& child : game->getLayout()->getChildren()) {
      auto* sprite = dynamic_cast<KQSprite*>(child.get());
      caught += sprite && Game004::kindOfPicture(sprite->getSpriteFileName()) >= 0 && sprite->numberOfRunningActions() < 2;
    }
    return made() * 1000000 + static_cast<int>(game->getLayout()->getChildrenCount()) * 10000 + caught * 100 +
           game->getTimeLeft();
  };
  long allocations = 0, quietAllocations = 0;
  int quietFrames = 0;
  for (auto _ : state) {
    const int eventsBefore = events();
    const long before = bench::allocationCount();
    // Side to side across the four drop places, once every four seconds.
    touches.handleTouchMoved(2, {grip.x + 270 * std::sin(static_cast<float>(frame++) * kFrame * 1.57f), grip.y});
    engine::Director::shared().mainLoop(kFrame);
    glFinish();
    const long spent = bench::allocationCount() - before;
    allocations += spent;
    if (events() == eventsBefore) {
      quietAllocations += spent;
      ++quietFrames;
    }
  }
  touches.handleTouchEnded(2, grip);
  report(state, allocations, quietAllocations, quietFrames, made());
  state.counters["score"] = game->getScore();
  resetWorld();
}
BENCHMARK(BM_Game004PillowDragged)->Iterations(kGame004Frames)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const bench::DataFolder data("mini-games");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
