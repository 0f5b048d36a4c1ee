// Particle systems at steady state (a full pool of 1,000 particles, gravity
// mode, every variance on): the CPU cost of one frame's simulation step per
// particle, and of a whole frame (step, quad building and drawing) on the
// headless GL context (SDL_VIDEODRIVER=offscreen is chosen when unset), with
// heap allocations per frame as a counter (goal: 0).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "HeadlessContext.h"
#include "AllocationCounter.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "platform/gl/SdlGLContext.h"

namespace {

using engine::RefPtr;

constexpr float DT = 1.0f / 60.0f;
constexpr int POOL = 1000;

engine::ParticleConfig busyConfig() {
  engine::ParticleConfig c;
  c.maxParticles = POOL;
  c.life = 2;
  c.lifeVar = 0.5f;
  c.emissionRate = POOL / c.life;
  c.angle = 90;
  c.angleVar = 45;
  c.positionVar = {20, 5};
  c.startSize = 24;
  c.startSizeVar = 8;
  c.endSize = 4;
  c.startColorVar = {0.2f, 0.2f, 0.2f, 0};
  c.endColor = {1, 1, 1, 0};
  c.endSpin = 360;
  c.endSpinVar = 90;
  c.gravity.gravity = {0, -150};
  c.gravity.speed = 200;
  c.gravity.speedVar = 60;
  c.gravity.radialAccel = 10;
  c.gravity.tangentialAccel = 20;
  return c;
}

void BM_EmitterStep(benchmark::State& state) {
  engine::ParticleEmitter emitter;
  emitter.init(busyConfig());
  for (int i = 0; i < 240; ++i) emitter.update(DT, {384, 512});  // reach steady state
  const long allocationsBefore = bench::allocationCount();
  for (auto _ : state) {
    emitter.update(DT, {384, 512});
    benchmark::DoNotOptimize(emitter.particles());
  }
  bench::setCounter(state, "particles", static_cast<double>(emitter.particleCount()));
  bench::reportAllocationsPerFrame(state, allocationsBefore);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(emitter.particleCount()));
}

void BM_SystemFrame(benchmark::State& state) {
  if (!bench::headlessContext()) {
    state.SkipWithError("no GL context");
    return;
  }
  std::vector<uint8_t> white(16 * 16 * 4, 255);
  RefPtr<engine::Texture> texture(engine::Texture::createWithPixels(white.data(), 16, 16, true));
  RefPtr<engine::ParticleSystem> system(engine::ParticleSystem::createWithConfig(busyConfig(), texture.get()));
  system->setPosition(384, 512);
  engine::Renderer renderer;
  const engine::ViewGeometry view;
  for (int i = 0; i < 240; ++i) system->update(DT);
  bench::drawFrame(renderer, view, *system);  // warm-up frame
  engine::AutoreleasePool::shared().drain();
  const long allocationsBefore = bench::allocationCount();
  for (auto _ : state) {
    system->update(DT);
    bench::drawFrame(renderer, view, *system);
  }
  bench::setCounter(state, "particles", static_cast<double>(system->getParticleCount()));
  bench::setCounter(state, "draws", renderer.getStats().drawCalls);
  bench::reportAllocationsPerFrame(state, allocationsBefore);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(system->getParticleCount()));
}

}  // namespace

BENCHMARK(BM_EmitterStep);
BENCHMARK(BM_SystemFrame);
BENCHMARK_MAIN();
