// ToolkitTest on the headless GL context, with a renderer handed to the
// director and pictures made on the fly in the writable folder, which is
// also the asset folder.
#pragma once

#include <vector>

#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/texture/TextureCache.h"
#include "support/HeadlessGL.h"
#include "toolkit/ToolkitTest.h"

class ToolkitGLTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    platform::SdlGLContext* context = testsupport::headlessContext();
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->makeCurrent());
    renderer = std::make_unique<engine::Renderer>();
    engine::Director::shared().setRenderer(renderer.get());
    engine::FileUtils::shared().setSearchPaths({folder_.string()});
    std::filesystem::create_directories(folder_ / "base");
    picture("base/none.png", 2, 2, {0, 0, 0, 0});
    engine::Director::shared().runWithScene(engine::Scene::create());
  }
  void TearDown() override {
    engine::TextureCache& cache = engine::TextureCache::shared();
    cache.waitForDecodes();
    cache.processAsyncResults();
    engine::Director::shared().purge();
    engine::Director::shared().setRenderer(nullptr);
    cache.removeAllTextures();
    engine::FileUtils::shared().setSearchPaths({});
    renderer.reset();
    ToolkitTest::TearDown();
  }
  // A w x h picture of one straight-alpha colour, saved under `name`.
  void picture(const std::string& name, int w, int h, engine::Color4B color) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = color.r;
      rgba[i + 1] = color.g;
      rgba[i + 2] = color.b;
      rgba[i + 3] = color.a;
    }
    engine::Image* image = engine::Image::createWithRGBA(w, h, rgba.data(), false);
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->saveToFile((folder_ / name).string(), true));
  }
  void finishAsyncLoads() {
    engine::TextureCache::shared().waitForDecodes();
    engine::TextureCache::shared().processAsyncResults();
  }

  std::unique_ptr<engine::Renderer> renderer;
};
