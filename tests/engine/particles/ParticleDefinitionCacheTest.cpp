// The cache of particle definitions behind ParticleSystem::create: a file is
// read once however many systems are made from it, a purge makes the next
// system read it again, a file that cannot make an emitter is never stored,
// and the pictures stay the texture cache's.
#include "engine/particles/ParticleDefinitionCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/texture/TextureCache.h"
#include "support/HeadlessGL.h"
#include "support/ScratchFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string fixture(const char* name) { return std::string(VELMORA_TEST_FIXTURES) + "/particles/" + name; }

// Reads in binary mode so the bytes are copied unchanged. A file that cannot be opened gives an
// empty string, not an error.
std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the text is on disk before the next line reads it.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Works on scratch copies of the definition and its picture, so tests can rewrite or delete the
// definition without touching the fixtures. Systems are made through ParticleSystem::create, and
// the shared cache is watched from outside by its count.
class ParticleDefinitionCacheTest : public testsupport::HeadlessGLTest {
 protected:
  void SetUp() override {
    HeadlessGLTest::SetUp();
    fs::copy_file(fixture("dot.plist"), plist_);
    fs::copy_file(fixture("dot.png"), folder_.path() / "dot.png");
    // Collects warnings and errors so that tests can count failed loads. The hook captures this,
    // so TearDown must clear it before the fixture is destroyed.
    setLogHook([this](LogLevel level, std::string_view, std::string_view message) {
      if (level >= LogLevel::Warning) problems_.emplace_back(message);
    });
  }
  void TearDown() override {
    setLogHook({});
    // Lets go of systems waiting in the pool before the caches are emptied. Both caches are shared
    // by the whole process, so anything left in them would change what the next test sees.
    AutoreleasePool::shared().drain();
    cache_.removeAllDefinitions();
    TextureCache::shared().removeAllTextures();
    HeadlessGLTest::TearDown();
  }
  // The definition file with another particle count.
  void rewriteWithMaxParticles(int count) {
    // Starts from the fixture, not from the scratch copy, so it works repeatedly and also after a
    // test has deleted the copy.
    std::string text = contentsOf(fixture("dot.plist"));
    const std::string twenty = "<integer>20</integer>";
    // Changes the first match. If the fixture no longer held that text, find would return npos and
    // replace would throw, so the test could not go on with an unchanged file.
    text.replace(text.find(twenty), twenty.size(), "<integer>" + std::to_string(count) + "</integer>");
    writeText(plist_, text);
  }

  ParticleDefinitionCache& cache_ = ParticleDefinitionCache::shared();
  testsupport::ScratchFolder folder_{"velmora-particle-definitions"};
  // Built from folder_, which therefore has to be declared before it: members are initialised in
  // the order of declaration.
  const std::string plist_ = (folder_.path() / "dot.plist").string();
  std::vector<std::string> problems_;
};

TEST_F(ParticleDefinitionCacheTest, LaterSystemsFromAFileDoNotReadItUntilAPurge) {
  RefPtr<ParticleSystem> first(ParticleSystem::create(plist_));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache_.getDefinitionCount(), 1u);

  // The count serves as a marker: 20 means the settings came from the first read, 7 that the file
  // was read again.
  rewriteWithMaxParticles(7);
  RefPtr<ParticleSystem> second(ParticleSystem::create(plist_));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getTotalParticles(), 20u) << "made from the stored definition, not the changed file";
  EXPECT_EQ(second->getTexture(), first->getTexture());

  ASSERT_TRUE(fs::remove(plist_));
  EXPECT_NE(ParticleSystem::create(plist_), nullptr) << "the file is not needed any more";
  // The message is evaluated only when the check fails, that is, when the list has a first
  // element.
  EXPECT_TRUE(problems_.empty()) << problems_.front();

  cache_.removeAllDefinitions();
  EXPECT_EQ(cache_.getDefinitionCount(), 0u);
  EXPECT_EQ(ParticleSystem::create(plist_), nullptr) << "after the purge the file is read again, and it is gone";
  // A single warning, from the attempt just made, confirms that the earlier creations had no
  // trouble with the deleted file.
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_NE(problems_[0].find(plist_), std::string::npos) << problems_[0];

  rewriteWithMaxParticles(7);
  RefPtr<ParticleSystem> fresh(ParticleSystem::create(plist_));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->getTotalParticles(), 7u);
  // Emptying the cache and reading a new definition must not reach into systems that already
  // exist.
  EXPECT_EQ(first->getTotalParticles(), 20u) << "systems made earlier keep their settings";
}

TEST_F(ParticleDefinitionCacheTest, AFileThatMakesNoEmitterIsNeverStored) {
  for (const char* bad : {"malformed.plist", "no_particles.plist"}) {
    writeText(plist_, contentsOf(fixture(bad)));
    problems_.clear();
    EXPECT_EQ(ParticleSystem::create(plist_), nullptr) << bad;
    // The second attempt matters: had the failure been remembered, it would return null without a
    // second message.
    EXPECT_EQ(ParticleSystem::create(plist_), nullptr) << bad;
    EXPECT_EQ(problems_.size(), 2u) << bad << ": each attempt reads the file and says so";
    EXPECT_EQ(cache_.getDefinitionCount(), 0u) << bad;

    writeText(plist_, contentsOf(fixture("dot.plist")));
    RefPtr<ParticleSystem> repaired(ParticleSystem::create(plist_));
    ASSERT_NE(repaired, nullptr) << bad << ": the repaired file is read";
    EXPECT_EQ(repaired->getTotalParticles(), 20u);
    // Removes the good definition just stored. Otherwise the next bad file would never be read,
    // and create would succeed from the cache.
    cache_.removeAllDefinitions();
  }
}

TEST_F(ParticleDefinitionCacheTest, ThePictureStaysTheTextureCachesToDrop) {
  RefPtr<ParticleSystem> first(ParticleSystem::create(plist_));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->getTexture(), nullptr);
  // Two holders must let go before the picture counts as unused: this pointer and the autorelease
  // pool. Without the drain below, the system would live on and keep its texture.
  first = nullptr;
  AutoreleasePool::shared().drain();
  TextureCache::shared().removeUnusedTextures();
  EXPECT_EQ(TextureCache::shared().getTextureCount(), 0u) << "a stored definition holds no texture";

  // The definition is still stored; its picture is loaded again for the next system.
  ASSERT_TRUE(fs::remove(plist_));
  RefPtr<ParticleSystem> second(ParticleSystem::create(plist_));
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second->getTexture(), nullptr);
  EXPECT_EQ(second->getTexture()->getPixelsWide(), 8);
  EXPECT_EQ(TextureCache::shared().getTextureCount(), 1u);

  // Every texture dropped (as with a lost GL context): the next system gets a new one.
  const Texture* dropped = second->getTexture();
  TextureCache::shared().removeAllTextures();
  RefPtr<ParticleSystem> third(ParticleSystem::create(plist_));
  ASSERT_NE(third, nullptr);
  EXPECT_NE(third->getTexture(), dropped);
  EXPECT_NE(third->getTexture(), nullptr);
  // One texture, not two: the dropped one must not have found its way back into the cache.
  EXPECT_EQ(TextureCache::shared().getTextureCount(), 1u);
}

}  // namespace
}  // namespace engine
