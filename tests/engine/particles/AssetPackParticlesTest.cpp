/*
 * Loads the asset pack's particle definitions by name, steps each system by hand and checks that
 * it emits, and that it then keeps running or dies out as its table entry says. The fixture points
 * the shared file search at the asset folder for the length of a test and puts the old paths back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/texture/TextureCache.h"
#include "support/HeadlessGL.h"

namespace engine {
namespace {

constexpr float DT = 1.0f / 60.0f;

// The generated asset pack's definitions load with their pictures and run
// as the scenes use them: glitter and trails forever, the flower burst once.
class AssetPackParticlesTest : public testsupport::HeadlessGLTest {
 protected:
  void SetUp() override {
    HeadlessGLTest::SetUp();
    // Saved before the skip below, because TearDown runs for skipped tests too and would otherwise
    // restore an empty list.
    saved_ = FileUtils::shared().searchPaths();
    FileUtils::shared().setSearchPaths({VELMORA_ASSET_DIR});
    if (!FileUtils::shared().isFileExist("particles/firefly.plist")) GTEST_SKIP() << "no generated asset pack";
  }
  void TearDown() override {
    FileUtils::shared().setSearchPaths(saved_);
    TextureCache::shared().removeAllTextures();
    HeadlessGLTest::TearDown();
  }
  std::vector<std::string> saved_;
};

TEST_F(AssetPackParticlesTest, EveryDefinitionRunsWithItsPicture) {
  struct Case {
    const char* file;
    bool forever;
  };
  for (const Case& c : {Case{"particles/firefly.plist", true}, Case{"particles/flower-hd.plist", false},
                        Case{"particles/desktop.plist", true}, Case{"particles/shower2.plist", true},
                        Case{"particles/steam.plist", true}, Case{"particles/dryer.plist", true},
                        Case{"particles/fendi.plist", true}, Case{"particles/fendiye.plist", true},
                        Case{"particles/eyebrow.plist", false}, Case{"particles/yanhua.plist", false},
                        Case{"particles/dress.plist", false}}) {
    ParticleSystem* system = ParticleSystem::create(c.file);
    ASSERT_NE(system, nullptr) << c.file;
    EXPECT_NE(system->getTexture(), nullptr) << c.file;
    // Half a second at 60 steps per second: enough for the first particles to appear.
    for (int i = 0; i < 30; ++i) system->update(DT);
    EXPECT_GT(system->getParticleCount(), 0u) << c.file;
    // Brings the total to 330 steps, or 5.5 seconds. A one-shot effect must have stopped emitting
    // and lost its last particle by then.
    for (int i = 0; i < 300; ++i) system->update(DT);
    EXPECT_EQ(system->isActive(), c.forever) << c.file;
    // Compares two truth values: an endless effect must still have particles, and a finished one
    // must have none.
    EXPECT_EQ(system->getParticleCount() == 0, !c.forever) << c.file;
  }
}

}  // namespace
}  // namespace engine
