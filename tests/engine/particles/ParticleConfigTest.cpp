/*
 * Feeds key-value tables, as a particle definition file would supply them, to readParticleConfig
 * and checks the typed settings that come out. One table describes a gravity emitter and one a
 * radius emitter, whose settings sit in separate groups of the result; keys left out show the
 * defaults. The last tests cover how the emission rate is chosen and which tables are refused with
 * an error text.
 */
#include "engine/particles/ParticleConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Keys = ValueMap;

TEST(ParticleConfig, ReadsGravityDefinition) {
  // Values come as text, numbers and booleans mixed, such as the number 50 beside the text "2",
  // and the reader must accept each form.
  const Keys keys = {
      {"maxParticles", 50}, {"duration", 0.5}, {"particleLifespan", "2"}, {"particleLifespanVariance", "0.25"},
      {"angle", "90"}, {"angleVariance", "10"}, {"sourcePositionx", "300"}, {"sourcePositionVariancex", "7"},
      {"sourcePositionVariancey", "3"}, {"startParticleSize", "32"}, {"startParticleSizeVariance", "4"},
      {"finishParticleSize", "8"}, {"startColorRed", "1"}, {"startColorGreen", "0.5"}, {"startColorBlue", "0.25"},
      {"startColorAlpha", "1"}, {"startColorVarianceAlpha", "0.1"}, {"finishColorAlpha", "0"},
      {"rotationStart", "0"}, {"rotationEnd", "180"}, {"rotationEndVariance", "20"}, {"emitterType", "0"},
      {"gravityx", "0"}, {"gravityy", "-100"}, {"speed", "120"}, {"speedVariance", "30"},
      {"radialAcceleration", "5"}, {"radialAccelVariance", "1"}, {"tangentialAcceleration", "-6"},
      {"tangentialAccelVariance", "2"}, {"rotationIsDir", true}, {"blendFuncSource", "770"},
      {"blendFuncDestination", "1"}, {"textureFileName", "spark.png"}, {"positionType", "2"},
  };
  ParticleConfig c;
  std::string error;
  ASSERT_TRUE(readParticleConfig(keys, c, error)) << error;
  EXPECT_EQ(c.maxParticles, 50);
  EXPECT_FLOAT_EQ(c.duration, 0.5f);
  // No emissionRate key is given, so the rate is derived: 50 particles / 2 seconds of life = 25
  // per second, at which births balance deaths with the pool full.
  EXPECT_FLOAT_EQ(c.emissionRate, 25.0f);  // a full pool over one life
  EXPECT_FLOAT_EQ(c.lifeVar, 0.25f);
  EXPECT_FLOAT_EQ(c.angle, 90);
  // The two axes come from separate keys, ending in x and y, and are joined into one vector.
  EXPECT_EQ(c.positionVar, Vec2(7, 3));
  EXPECT_FLOAT_EQ(c.startSize, 32);
  EXPECT_FLOAT_EQ(c.endSize, 8);
  EXPECT_EQ(c.startColor, (Color4F{1, 0.5f, 0.25f, 1}));
  EXPECT_FLOAT_EQ(c.startColorVar.a, 0.1f);
  EXPECT_FLOAT_EQ(c.endColor.a, 0);
  EXPECT_FLOAT_EQ(c.endColor.r, 1);  // missing colour channels stay white
  EXPECT_FLOAT_EQ(c.endSpin, 180);
  EXPECT_EQ(c.mode, EmitterMode::Gravity);
  EXPECT_EQ(c.gravity.gravity, Vec2(0, -100));
  EXPECT_FLOAT_EQ(c.gravity.speedVar, 30);
  EXPECT_FLOAT_EQ(c.gravity.radialAccelVar, 1);
  // The sign must survive the conversion from text, since it gives the direction of the sideways
  // pull.
  EXPECT_FLOAT_EQ(c.gravity.tangentialAccel, -6);
  EXPECT_TRUE(c.gravity.rotationIsDir);
  // The file stores the raw OpenGL numbers: 770 is GL_SRC_ALPHA and 1 is GL_ONE, which together
  // make additive blending.
  EXPECT_EQ(c.blendFunc, BlendFunc(GL_SRC_ALPHA, GL_ONE));
  EXPECT_EQ(c.textureFileName, "spark.png");
  EXPECT_EQ(c.positionType, ParticlePositionType::Grouped);
}

TEST(ParticleConfig, ReadsRadiusDefinitionAndDefaults) {
  const Keys keys = {
      {"maxParticles", "10"}, {"particleLifespan", "1"}, {"emitterType", "1"}, {"maxRadius", "100"},
      {"maxRadiusVariance", "5"}, {"minRadius", "10"}, {"rotatePerSecond", "90"},
      {"rotatePerSecondVariance", "15"},
  };
  ParticleConfig c;
  std::string error;
  ASSERT_TRUE(readParticleConfig(keys, c, error)) << error;
  EXPECT_EQ(c.mode, EmitterMode::Radius);
  // The larger radius is the start and the smaller the end, so these particles travel inwards from
  // 100 to 10.
  EXPECT_FLOAT_EQ(c.radius.startRadius, 100);
  EXPECT_FLOAT_EQ(c.radius.startRadiusVar, 5);
  EXPECT_FLOAT_EQ(c.radius.endRadius, 10);
  EXPECT_FLOAT_EQ(c.radius.rotatePerSecond, 90);
  EXPECT_FLOAT_EQ(c.radius.rotatePerSecondVar, 15);
  // From here on the keys are absent from the table. Missing duration and end size become marker
  // constants instead of 0, which would mean an effect that stops at once or particles that shrink
  // to nothing.
  EXPECT_EQ(c.duration, ParticleConfig::DURATION_INFINITY);
  EXPECT_EQ(c.endSize, ParticleConfig::SIZE_EQUAL_TO_START);
  EXPECT_EQ(c.positionType, ParticlePositionType::Free);
  EXPECT_EQ(c.blendFunc, BlendFunc::straight());
  EXPECT_TRUE(c.textureFileName.empty());
}

TEST(ParticleConfig, AStatedEmissionRateWins) {
  // A lifespan of 0 rules out the derived rate, as 10 / 0 has no usable value; the stated 40 makes
  // the table acceptable all the same.
  const Keys keys = {{"maxParticles", "10"}, {"particleLifespan", "0"}, {"emissionRate", "40"}};
  ParticleConfig c;
  std::string error;
  ASSERT_TRUE(readParticleConfig(keys, c, error)) << error;
  EXPECT_FLOAT_EQ(c.emissionRate, 40);
}

TEST(ParticleConfig, RejectsDefinitionsThatCannotEmit) {
  // Most rows leave one thing wrong, so a refusal can be traced to it. "1e9" is a readable number
  // refused for its size, and the row without life or rate has nothing to derive a rate from,
  // unlike the test above, which states one.
  const std::vector<std::pair<const char*, Keys>> cases = {
      {"no keys", {}},
      {"zero particles", {{"maxParticles", "0"}, {"particleLifespan", "1"}}},
      {"not a number", {{"maxParticles", "many"}, {"particleLifespan", "1"}}},
      {"absurd pool", {{"maxParticles", "1e9"}, {"particleLifespan", "1"}}},
      {"no life and no rate", {{"maxParticles", "5"}}},
      {"unknown emitter", {{"maxParticles", "5"}, {"particleLifespan", "1"}, {"emitterType", "3"}}},
  };
  for (const auto& [name, keys] : cases) {
    ParticleConfig c;
    // A new string for each row, so a message from an earlier row cannot pass for this one.
    std::string error;
    EXPECT_FALSE(readParticleConfig(keys, c, error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

}  // namespace
}  // namespace engine
