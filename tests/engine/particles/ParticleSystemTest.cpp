/*
 * Runs particle systems as nodes: loaded from definition files or built from a config, stepped
 * through update or the director's loop, and drawn into a small surface whose pixels are read
 * back. Emission itself is left to the emitter behind the node; here the interest is in textures,
 * log lines, position types, restarting and self-removal. Log checks go through a scoped capture
 * of the global hook, and the fixture empties the shared texture cache after each test. Tests that
 * stop a system then wait out the lives of its particles, so the step lengths depend on the
 * definition file.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/texture/TextureCache.h"
#include "support/HeadlessGL.h"

namespace engine {
namespace {

using testsupport::HeadlessGLTest;
using testsupport::pixelNear;
using testsupport::pixelView;
using testsupport::readPixel;

constexpr float DT = 1.0f / 60.0f;
const Color4B BLACK(0, 0, 0, 255);
const Color4B WHITE(255, 255, 255, 255);

std::string fixture(const char* name) { return std::string(VELMORA_TEST_FIXTURES) + "/particles/" + name; }

// Collects messages of warning level and above while it exists. The hook is global, so only one
// capture can listen at a time.
class LogCapture {
 public:
  LogCapture() {
    setLogHook([this](LogLevel level, std::string_view, std::string_view message) {
      // Stores a copy of the text, since a string view does not own what it points to.
      if (level >= LogLevel::Warning) lines.emplace_back(message);
    });
  }
  // The hook holds a pointer to this object, so it has to go before the object does.
  ~LogCapture() { setLogHook({}); }
  bool mentions(const std::string& text) const {
    for (const auto& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;
};

class ParticleSystemTest : public HeadlessGLTest {
 protected:
  // Cached textures are dropped before the base class takes down its own state, and the next test
  // starts with an empty cache.
  void TearDown() override {
    TextureCache::shared().removeAllTextures();
    HeadlessGLTest::TearDown();
  }
  void step(ParticleSystem* system, float seconds) {
    // Adding a half before the cast rounds to the nearest step: 0.25 seconds is 15 updates.
    for (int i = 0, n = static_cast<int>(seconds / DT + 0.5f); i < n; ++i) system->update(DT);
  }
  // Draws one complete frame, so that the pixels can be read afterwards. The identity transform
  // makes the root's parent space the view's own.
  void drawScene(Node* root) {
    renderer_->beginFrame(pixelView(SURFACE, SURFACE));
    root->visit(*renderer_, AffineTransform::identity());
    renderer_->endFrame();
  }
};

TEST_F(ParticleSystemTest, LoadsDefinitionAndTextureBesideIt) {
  ParticleSystem* system = ParticleSystem::create(fixture("dot.plist"));
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->getTotalParticles(), 20u);
  EXPECT_EQ(system->getDuration(), ParticleConfig::DURATION_INFINITY);
  EXPECT_EQ(system->getPositionType(), ParticlePositionType::Free);
  EXPECT_EQ(system->getBlendFunc(), BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
  ASSERT_NE(system->getTexture(), nullptr);
  EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);
  EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, UsesTheEmbeddedPictureWhenTheFileIsMissing) {
  ParticleSystem* system = ParticleSystem::create(fixture("embedded.plist"));
  ASSERT_NE(system, nullptr);
  ASSERT_NE(system->getTexture(), nullptr);
  EXPECT_EQ(system->getTexture()->getPixelsHigh(), 8);
  ParticleSystem* again = ParticleSystem::create(fixture("embedded.plist"));
  ASSERT_NE(again, nullptr);
  // Compares pointers: the second system must share the first one's texture, not hold an equal
  // copy.
  EXPECT_EQ(again->getTexture(), system->getTexture()) << "the unpacked picture is cached";
}

TEST_F(ParticleSystemTest, BadFilesGiveNullWithALogLineNamingThem) {
  for (const char* name : {"absent.plist", "malformed.plist", "no_particles.plist", "dot.png"}) {
    // A new capture for each name, so the count of one line applies to that file alone.
    LogCapture log;
    EXPECT_EQ(ParticleSystem::create(fixture(name)), nullptr) << name;
    EXPECT_TRUE(log.mentions(name)) << name;
    EXPECT_EQ(log.lines.size(), 1u) << name << ": one line says it";
  }
}

TEST_F(ParticleSystemTest, AMissingPictureIsReportedAndTheSystemStillRuns) {
  LogCapture log;
  ParticleSystem* system = ParticleSystem::create(fixture("no_texture.plist"));
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->getTexture(), nullptr);
  EXPECT_TRUE(log.mentions("no_texture.plist"));
  // Emission has to go on without a texture; only the drawing has nothing to show.
  step(system, 0.5f);
  EXPECT_GT(system->getParticleCount(), 0u);
  drawScene(system);  // nothing to draw with, and no crash
}

TEST_F(ParticleSystemTest, EmitsVisibleParticlesAndStopsLettingThemFinish) {
  RefPtr<Node> root(Node::create());
  ParticleSystem* system = ParticleSystem::create(fixture("dot.plist"));
  ASSERT_NE(system, nullptr);
  system->setPosition(32, 32);
  root->addChild(system);

  drawScene(root.get());
  EXPECT_TRUE(pixelNear(readPixel(32, 32), BLACK)) << "nothing emitted yet";
  step(system, 0.25f);
  EXPECT_GT(system->getParticleCount(), 3u);
  drawScene(root.get());
  EXPECT_TRUE(pixelNear(readPixel(32, 32), WHITE));
  // A width of 16 reaches 8 from the centre at (32, 32). Row 42 is 10 away and stays black, while
  // (38, 37) is 6 and 5 away and is covered.
  EXPECT_TRUE(pixelNear(readPixel(32, 42), BLACK)) << "particles are 16 points wide";
  EXPECT_TRUE(pixelNear(readPixel(38, 37), WHITE));

  system->stopSystem();
  EXPECT_FALSE(system->isActive());
  step(system, 0.5f);
  EXPECT_GT(system->getParticleCount(), 0u) << "live particles finish their lives";
  // With the wait before it this makes 1.1 seconds since the stop, longer than the last-born
  // particle may live.
  step(system, 0.6f);
  EXPECT_EQ(system->getParticleCount(), 0u);
  drawScene(root.get());
  EXPECT_TRUE(pixelNear(readPixel(32, 32), BLACK));

  // Resetting also undoes the earlier stop, so emission resumes without loading the file again.
  system->resetSystem();
  step(system, 0.1f);
  EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereEmittedAndGroupedOnesFollow) {
  // Where the particles should appear after the emitter has moved from x 16 to x 48. Relative
  // behaves like Free here because the parent stays put; the next test separates them.
  struct Case {
    ParticlePositionType type;
    int expectedX;
  };
  for (const Case& c : {Case{ParticlePositionType::Free, 16}, Case{ParticlePositionType::Relative, 16},
                        Case{ParticlePositionType::Grouped, 48}}) {
    RefPtr<Node> root(Node::create());
    ParticleSystem* system = ParticleSystem::create(fixture("dot.plist"));
    ASSERT_NE(system, nullptr);
    system->setPositionType(c.type);
    system->setPosition(16, 32);
    root->addChild(system);
    step(system, 0.2f);
    // Stopped before the move, so no particle is born at the new place and blurs the result.
    system->stopSystem();
    system->setPosition(48, 32);
    drawScene(root.get());
    EXPECT_TRUE(pixelNear(readPixel(c.expectedX, 32), WHITE)) << static_cast<int>(c.type);
    // Mirrors the expected place to the other one: 64 - 16 is 48 and 64 - 48 is 16.
    EXPECT_TRUE(pixelNear(readPixel(64 - c.expectedX, 32), BLACK)) << static_cast<int>(c.type);
  }
}

TEST_F(ParticleSystemTest, RelativeParticlesFollowTheParentButNotTheEmitter) {
  RefPtr<Node> root(Node::create());
  Node* parent = Node::create();
  root->addChild(parent);
  ParticleSystem* system = ParticleSystem::create(fixture("dot.plist"));
  ASSERT_NE(system, nullptr);
  system->setPositionType(ParticlePositionType::Relative);
  system->setPosition(16, 16);
  parent->addChild(system);
  step(system, 0.2f);
  system->stopSystem();
  parent->setPosition(0, 32);  // the particles go along with the parent
  system->setPosition(48, 16);   // but stay put when only the emitter moves
  drawScene(root.get());
  // Born at (16, 16), the particles go up by the parent's 32 to (16, 48). The emitter itself is
  // now at (48, 48), which must stay black.
  EXPECT_TRUE(pixelNear(readPixel(16, 48), WHITE));
  EXPECT_TRUE(pixelNear(readPixel(16, 16), BLACK));
  EXPECT_TRUE(pixelNear(readPixel(48, 48), BLACK));
}

TEST_F(ParticleSystemTest, AutoRemoveLeavesTheParentOnceFinished) {
  RefPtr<Node> parent(Node::create());
  ParticleSystem* system = ParticleSystem::create(fixture("dot.plist"));
  ASSERT_NE(system, nullptr);
  system->setAutoRemoveOnFinish(true);
  parent->addChild(system);
  step(system, 0.2f);
  system->stopSystem();
  step(system, 0.5f);
  // Particles are still alive half a second after the stop, so the system must not have left yet.
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  // Removal drops the parent's reference in the middle of the loop in step, which goes on calling
  // update; this reference keeps the system alive until then.
  RefPtr<ParticleSystem> watch(system);
  step(system, 0.6f);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, TheFrameLoopDrivesASystemInTheRunningScene) {
  Director& director = Director::shared();
  Scene* scene = Scene::create();
  ParticleSystem* system = ParticleSystem::create(fixture("dot.plist"));
  ASSERT_NE(system, nullptr);
  system->setAutoRemoveOnFinish(true);
  scene->addChild(system);
  director.runWithScene(scene);
  for (int i = 0; i < 15; ++i) director.mainLoop(DT);
  EXPECT_GT(system->getParticleCount(), 2u);
  RefPtr<ParticleSystem> watch(system);
  system->stopSystem();
  // 70 frames are about 1.17 seconds, enough for the remaining particles to end and the removal to
  // follow.
  for (int i = 0; i < 70; ++i) director.mainLoop(DT);
  EXPECT_EQ(scene->getChildrenCount(), 0u) << "removed itself once finished";
  // The director is shared by the whole process, so the scene must not stay behind for later
  // tests.
  director.purge();
}

TEST_F(ParticleSystemTest, SameSeedDrawsTheSameParticles) {
  ParticleConfig config;
  config.maxParticles = 30;
  config.life = 1;
  config.lifeVar = 0.5f;
  config.emissionRate = 30;
  config.angleVar = 180;
  config.gravity.speed = 40;
  config.gravity.speedVar = 20;
  config.startSize = 4;
  auto run = [&](uint32_t seed) {
    ParticleSystem* system = ParticleSystem::createWithConfig(config, nullptr);
    // Seeded before the first step, so every draw of the half second comes from this seed.
    system->setRandomSeed(seed);
    step(system, 0.5f);
    std::vector<float> xs;
    for (size_t i = 0; i < system->getParticleCount(); ++i) xs.push_back(system->getEmitter().particles()[i].pos.x);
    return xs;
  };
  EXPECT_EQ(run(42), run(42));
  EXPECT_NE(run(42), run(43));
}

}  // namespace
}  // namespace engine
