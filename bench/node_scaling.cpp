// How the engine's per-node costs grow with the number of nodes that carry a
// timer, an action and a touch handler (rooms hold hundreds: bubbles, pages of
// tools). At 1,000 and 4,000 nodes: building the scene and entering it, one
// frame of actions and timers, one touch move followed by one handler, and the
// scene's exit and clean-up. Every step should cost the same per node at both
// sizes (4 × the nodes, 4 × the time); "time_per_node" shows it directly.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

constexpr float FRAME = 1.0f / 60.0f;
constexpr int TOUCH_ID = 1;
const Vec2 CLAIMED_POINT(-50, -50);

// A touchable node with a timer; only the one placed at CLAIMED_POINT claims
// touches there, so a drag is followed by a single handler among thousands.
class ScalingNode : public Layer {
 public:
  static ScalingNode* create() { return createDefault<ScalingNode>(); }
  bool init() override {
    setContentSize(Size(20, 20));
    setTouchEnabled(true);
    setSwallowsTouches(false);
    return true;
  }
  bool touchBegan(const Touch& touch) override { return getBoundingBox().containsPoint(touch.getLocation()); }
  void touchMoved(const Touch& touch) override { travelled_ += touch.getDelta().x; }
  void onTimer(float dt) { elapsed_ += dt; }

 private:
  float travelled_ = 0;
  float elapsed_ = 0;
};

// A scene of `count` nodes, each with its timer, its action and its touch
// handler; the last node is the one that claims the touch.
Scene* buildScene(int count) {
  Scene* scene = Scene::create();
  for (int i = 0; i < count; ++i) {
    ScalingNode* node = ScalingNode::create();
    node->setPosition(static_cast<float>(i % 40) * 25, static_cast<float>(i / 40) * 25);
    if (i == count - 1) node->setPosition(CLAIMED_POINT.x - 10, CLAIMED_POINT.y - 10);
    scene->addChild(node);
    node->schedule(Handler<void(float)>(node, &ScalingNode::onTimer), 0.5f);
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
  }
  return scene;
}

void reportTimePerNode(benchmark::State& state) {
  bench::setCounter(state, "time_per_node",
                    benchmark::Counter(static_cast<double>(state.range(0)),
                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert));
}

void BM_BuildAndEnter(benchmark::State& state) {
  Director& director = Director::shared();
  for (auto _ : state) {
    director.runWithScene(buildScene(static_cast<int>(state.range(0))));
    state.PauseTiming();
    director.purge();
    state.ResumeTiming();
  }
  reportTimePerNode(state);
}

// A frame of the running scene: every action steps, every timer counts.
void BM_Frame(benchmark::State& state) {
  Director& director = Director::shared();
  director.runWithScene(buildScene(static_cast<int>(state.range(0))));
  for (int i = 0; i < 60; ++i) director.step(FRAME);  // warm-up
  const long before = bench::allocationCount();
  for (auto _ : state) director.step(FRAME);
  bench::reportAllocationsPerFrame(state, before);
  reportTimePerNode(state);
  director.purge();
}

// One move of a touch that a single handler claimed.
void BM_TouchMove(benchmark::State& state) {
  Director& director = Director::shared();
  director.runWithScene(buildScene(static_cast<int>(state.range(0))));
  TouchDispatcher& touches = director.getTouchDispatcher();
  touches.handleTouchBegan(TOUCH_ID, CLAIMED_POINT);
  float x = CLAIMED_POINT.x;
  const long before = bench::allocationCount();
  for (auto _ : state) touches.handleTouchMoved(TOUCH_ID, Vec2(x += 0.5f, CLAIMED_POINT.y));
  bench::reportAllocationsPerFrame(state, before, "allocs_per_move");
  touches.handleTouchEnded(TOUCH_ID, Vec2(x, CLAIMED_POINT.y));
  director.purge();
}

// The scene leaves: exit and clean-up of every node, then its release.
void BM_ExitAndCleanup(benchmark::State& state) {
  Director& director = Director::shared();
  for (auto _ : state) {
    state.PauseTiming();
    director.runWithScene(buildScene(static_cast<int>(state.range(0))));
    state.ResumeTiming();
    director.purge();
  }
  reportTimePerNode(state);
}

BENCHMARK(BM_BuildAndEnter)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchMove)->Arg(1000)->Arg(4000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ExitAndCleanup)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
