// Toolkit GL tests with the layout fixtures (layouts and the "doll" skeleton)
// on the asset path and the doll's page picture generated: left half red
// ("head"), right half green ("hand"). The skeleton cache and the slot
// texture registry are emptied after each test.
#pragma once

#include "engine/base/Ref.h"
#include "toolkit/ToolkitGLTest.h"
#include "toolkit/layout/KQSkeletonDataCache.h"
#include "toolkit/skeleton/KQSlotTextureRegistry.h"

class SkeletonFixtureTest : public ToolkitGLTest {
 protected:
  static constexpr const char* DOLL_JSON = "skeleton/doll.json";
  static constexpr const char* DOLL_ATLAS = "skeleton/doll.atlas";

  void SetUp() override {
    ToolkitGLTest::SetUp();
    engine::FileUtils::shared().addSearchPath(std::string(VELMORA_TEST_FIXTURES) + "/layout");
    std::filesystem::create_directories(folder_ / "skeleton");
    std::vector<uint8_t> rgba(64 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 64; ++x) {
        uint8_t* p = &rgba[(y * 64 + x) * 4];
        p[0] = x < 32 ? 255 : 0;
        p[1] = x < 32 ? 0 : 255;
        p[2] = 0;
        p[3] = 255;
      }
    }
    engine::Image* image = engine::Image::createWithRGBA(64, 32, rgba.data(), false);
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->saveToFile((folder_ / "skeleton/doll.png").string(), true));
  }
  void TearDown() override {
    // Nodes die in the pool drain; then nothing uses the cached data.
    engine::Director::shared().purge();
    engine::AutoreleasePool::shared().drain();
    KQSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    _clearSlotAttachmentTexture();
    ToolkitGLTest::TearDown();
  }
};
