// Rendering costs on the headless GL context (SDL_VIDEODRIVER=offscreen is
// chosen when unset): one frame of 2,000 sprites from one atlas texture (one
// draw call) and from 4 textures interleaved in z-order (a call per texture
// change), with draws, texture switches and heap allocations per frame as
// counters (goal: 0 allocations); the CPU cost of queuing one sprite's quad
// (for instructions per sprite run it under callgrind:
//   valgrind --tool=callgrind bench_render_batch --benchmark_filter=QueueSprites);
// and the decode of a 768 x 1024 PNG (with alpha, and opaque) through Image
// against a plain libpng simplified-API decode of the same bytes (goal:
// ratio >= 0.95; premultiplying alpha is the extra work).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <png.h>

#include "AllocationCounter.h"
#include "HeadlessContext.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "platform/gl/SdlGLContext.h"

namespace {

using engine::RefPtr;

constexpr int SPRITES = 2000;

RefPtr<engine::Texture> solidTexture(uint8_t shade) {
  std::vector<uint8_t> pixels(32 * 32 * 4, shade);
  return RefPtr<engine::Texture>(engine::Texture::createWithPixels(pixels.data(), 32, 32, true));
}

// A root with SPRITES sprites spread over the design space, textures
// assigned round-robin from `textures`.
RefPtr<engine::Node> makeScene(const std::vector<RefPtr<engine::Texture>>& textures) {
  RefPtr<engine::Node> root(engine::Node::create());
  for (int i = 0; i < SPRITES; ++i) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(textures[i % textures.size()].get());
    sprite->setPosition(static_cast<float>((i * 37) % 768), static_cast<float>((i * 53) % 1024));
    sprite->setRotation(static_cast<float>(i % 90));
    root->addChild(sprite);
  }
  engine::AutoreleasePool::shared().drain();
  return root;
}

void runFrames(benchmark::State& state, size_t textureCount) {
  if (!bench::headlessContext()) {
    state.SkipWithError("no GL context");
    return;
  }
  std::vector<RefPtr<engine::Texture>> textures;
  for (size_t i = 0; i < textureCount; ++i) textures.push_back(solidTexture(static_cast<uint8_t>(60 * i + 40)));
  RefPtr<engine::Node> root = makeScene(textures);
  engine::Renderer renderer;
  const engine::ViewGeometry view;
  bench::drawFrame(renderer, view, *root);  // warm-up frame
  const long allocationsBefore = bench::allocationCount();
  for (auto _ : state) bench::drawFrame(renderer, view, *root);
  bench::setCounter(state, "draws", renderer.getStats().drawCalls);
  bench::setCounter(state, "textureSwitches", renderer.getStats().textureSwitches);
  bench::reportAllocationsPerFrame(state, allocationsBefore);
  state.SetItemsProcessed(state.iterations() * SPRITES);
}

void BM_FrameOneAtlas(benchmark::State& state) { runFrames(state, 1); }
void BM_FrameFourTexturesInterleaved(benchmark::State& state) { runFrames(state, 4); }

// Building and queuing the vertex data alone (no GL draw in the loop: 2,000
// quads fit in one batch, which is dropped unflushed by starting a frame
// only outside the timing).
void BM_QueueSprites(benchmark::State& state) {
  if (!bench::headlessContext()) {
    state.SkipWithError("no GL context");
    return;
  }
  RefPtr<engine::Node> root = makeScene({solidTexture(200)});
  engine::Renderer renderer;
  root->visit(renderer, engine::AffineTransform::identity());  // builds the program once
  renderer.endFrame();
  for (auto _ : state) {
    root->visit(renderer, engine::AffineTransform::identity());
    state.PauseTiming();
    renderer.endFrame();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * SPRITES);
}

// A 768 x 1024 picture with gradients, with alpha or opaque (RGB).
std::vector<uint8_t> encodedPicture(bool withAlpha) {
  std::vector<uint8_t> pixels(768 * 1024 * 4);
  for (int y = 0; y < 1024; ++y) {
    for (int x = 0; x < 768; ++x) {
      uint8_t* p = &pixels[(static_cast<size_t>(y) * 768 + x) * 4];
      p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = static_cast<uint8_t>(x ^ y);
      p[3] = static_cast<uint8_t>(255 - (y % 256) / 2);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 768;
  image.height = 1024;
  image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  if (!withAlpha) {
    for (size_t i = 0, o = 0; i < pixels.size(); i += 4, o += 3) std::memmove(&pixels[o], &pixels[i], 3);
  }
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::vector<uint8_t> bytes(size);
  png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
  bytes.resize(size);
  return bytes;
}

const std::vector<uint8_t>& picture(bool withAlpha) {
  static const std::vector<uint8_t> alpha = encodedPicture(true);
  static const std::vector<uint8_t> opaque = encodedPicture(false);
  return withAlpha ? alpha : opaque;
}

void BM_DecodePngImage(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = picture(state.range(0) != 0);
  for (auto _ : state) {
    RefPtr<engine::Image> image(new engine::Image());
    image->release();  // RefPtr holds the only reference
    benchmark::DoNotOptimize(image->initWithData(bytes.data(), bytes.size()));
  }
  state.SetBytesProcessed(state.iterations() * 768 * 1024 * 4);
}

void BM_DecodePngPlainLibpng(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = picture(state.range(0) != 0);
  for (auto _ : state) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> out(PNG_IMAGE_SIZE(image));
    benchmark::DoNotOptimize(png_image_finish_read(&image, nullptr, out.data(), 0, nullptr));
  }
  state.SetBytesProcessed(state.iterations() * 768 * 1024 * 4);
}

}  // namespace

BENCHMARK(BM_FrameOneAtlas)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFourTexturesInterleaved)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueueSprites)->Unit(benchmark::kMicrosecond);
// Argument: 1 = picture with alpha (premultiplied on load), 0 = opaque.
BENCHMARK(BM_DecodePngImage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePngPlainLibpng)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
