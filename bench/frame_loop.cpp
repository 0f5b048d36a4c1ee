// The cost of one frame of a running scene: N nodes, each with a looping
// action chain (move, turn, scale, fade, wait, call back) and a timer, stepped
// through the director (actions, timers, autorelease drain) plus each node's
// transform. Reports nanoseconds per node and heap allocations per frame after
// warm-up (counted by replacing the global operator new); the goal is 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

constexpr float FRAME = 1.0f / 60.0f;
constexpr int WARM_UP_FRAMES = 120;

// A node with a colour of its own (so fades do work) and a timer call-back.
class BenchNode : public Node {
 public:
  static BenchNode* create() { return createDefault<BenchNode>(); }
  uint8_t getOpacity() const override { return opacity_; }
  void setOpacity(uint8_t opacity) override { opacity_ = opacity; }
  void onTimer(float dt) { elapsed_ += dt; }
  void onRound(Node* node) { rounds_ += node == this; }

 private:
  uint8_t opacity_ = 255;
  float elapsed_ = 0;
  int rounds_ = 0;
};

Action* makeChain(BenchNode* node, int index) {
  const float phase = 0.01f * static_cast<float>(index % 50);
  return RepeatForever::create(Sequence::create({
      DelayTime::create(phase),
      Spawn::create({EaseSineOut::create(MoveBy::create(0.5f, Vec2(40, 10))), RotateBy::create(0.5f, 90),
                     ScaleTo::create(0.5f, 1.5f), FadeTo::create(0.5f, 128)}),
      EaseBackOut::create(MoveBy::create(0.3f, Vec2(-40, -10))),
      Spawn::create({ScaleTo::create(0.2f, 1), FadeIn::create(0.2f)}),
      CallFunc::create(node, &BenchNode::onRound),
  }));
}

// Builds and runs a scene of `count` nodes; returns them for the transform pass.
std::vector<Node*> startScene(int count) {
  Director& director = Director::shared();
  Scene* scene = Scene::create();
  std::vector<Node*> nodes;
  nodes.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    BenchNode* node = BenchNode::create();
    node->setPosition(static_cast<float>(i % 25) * 30, static_cast<float>(i / 25) * 50);
    scene->addChild(node);
    node->runAction(makeChain(node, i));
    node->schedule(Handler<void(float)>(node, &BenchNode::onTimer), 0.1f);
    nodes.push_back(node);
  }
  director.runWithScene(scene);
  for (int i = 0; i < WARM_UP_FRAMES; ++i) director.step(FRAME);
  return nodes;
}

// Seconds per node and frame (printed with a unit, e.g. "90ns").
void reportTimePerNode(benchmark::State& state, int count) {
  state.counters["time_per_node"] =
      benchmark::Counter(static_cast<double>(count),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One director frame (actions, timers, drain) plus every node's transform.
void BM_FrameLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<Node*> nodes = startScene(count);
  Director& director = Director::shared();
  const long before = bench::allocationCount();
  for (auto _ : state) {
    director.step(FRAME);
    for (Node* node : nodes) benchmark::DoNotOptimize(node->nodeToParentTransform());
  }
  bench::reportAllocationsPerFrame(state, before);
  reportTimePerNode(state, count);
  director.purge();
}
BENCHMARK(BM_FrameLoop)->Arg(500)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoop)->Arg(500)->Unit(benchmark::kMicrosecond);

// The action step alone, for the same scene.
void BM_ActionStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  startScene(count);
  ActionManager& actions = Director::shared().getActionManager();
  const long before = bench::allocationCount();
  for (auto _ : state) actions.update(FRAME);
  bench::reportAllocationsPerFrame(state, before);
  reportTimePerNode(state, count);
  Director::shared().purge();
}
BENCHMARK(BM_ActionStep)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
