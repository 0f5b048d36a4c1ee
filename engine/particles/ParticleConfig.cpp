/*
 * Maps the keys of a particle definition onto a ParticleConfig, giving absent keys a default.
 * Values that decide whether an emitter can run, such as the pool size and emitter type, make the
 * read fail with a reason. A bad position type or blend factor only falls back to its default.
 * Settings are otherwise copied as they stand, without range checks.
 */
#include "engine/particles/ParticleConfig.h"

#include "engine/base/Log.h"
#include "engine/math/WholeNumber.h"

namespace engine {

namespace {

// A pool this large is a broken file, not an effect; refusing it keeps a bad
// definition from taking the process's memory.
constexpr int MAX_POOL = 100000;

// The prefix is joined to each channel name, as in "startColorRed", and each missing channel takes
// its own fallback, so a file may give only some of them.
Color4F readColor(const ValueMap& in, const std::string& prefix, Color4F fallback) {
  return {in.getFloat(prefix + "Red", fallback.r), in.getFloat(prefix + "Green", fallback.g),
          in.getFloat(prefix + "Blue", fallback.b), in.getFloat(prefix + "Alpha", fallback.a)};
}

}  // namespace

bool readParticleConfig(const ValueMap& in, ParticleConfig& config, std::string& error) {
  // Starts from the defaults, so nothing from an earlier read survives. After a failure the config
  // holds whatever was read up to that point.
  config = ParticleConfig();

  const float maxParticles = in.getFloat("maxParticles", 0);
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too; the
  // cast to int below relies on that.
  if (!(maxParticles >= 1) || maxParticles > MAX_POOL) {
    error = "maxParticles must be between 1 and " + std::to_string(MAX_POOL);
    return false;
  }
  config.maxParticles = static_cast<int>(maxParticles);
  config.duration = in.getFloat("duration", ParticleConfig::DURATION_INFINITY);
  config.life = in.getFloat("particleLifespan", 0);
  config.lifeVar = in.getFloat("particleLifespanVariance", 0);
  // The rate is normally implied (a full pool over one life time); a file may state it.
  config.emissionRate = in.getFloat("emissionRate", 0);
  // A rate of zero or less counts as not stated. With 100 particles living 2 seconds, the implied
  // rate is 50 per second. The life time is checked only here, where it is the divisor.
  if (config.emissionRate <= 0) {
    if (config.life <= 0) {
      error = "particleLifespan must be positive";
      return false;
    }
    config.emissionRate = static_cast<float>(config.maxParticles) / config.life;
  }

  config.angle = in.getFloat("angle", 0);
  config.angleVar = in.getFloat("angleVariance", 0);
  config.positionVar = {in.getFloat("sourcePositionVariancex", 0), in.getFloat("sourcePositionVariancey", 0)};
  config.startSize = in.getFloat("startParticleSize", 0);
  config.startSizeVar = in.getFloat("startParticleSizeVariance", 0);
  // An absent key gives the marker for keeping the start size, not a size of zero.
  config.endSize = in.getFloat("finishParticleSize", ParticleConfig::SIZE_EQUAL_TO_START);
  config.endSizeVar = in.getFloat("finishParticleSizeVariance", 0);
  config.startColor = readColor(in, "startColor", {1, 1, 1, 1});
  config.startColorVar = readColor(in, "startColorVariance", {0, 0, 0, 0});
  config.endColor = readColor(in, "finishColor", {1, 1, 1, 1});
  config.endColorVar = readColor(in, "finishColorVariance", {0, 0, 0, 0});
  config.startSpin = in.getFloat("rotationStart", 0);
  config.startSpinVar = in.getFloat("rotationStartVariance", 0);
  config.endSpin = in.getFloat("rotationEnd", 0);
  config.endSpinVar = in.getFloat("rotationEndVariance", 0);

  const double emitterType = in.getFloat("emitterType", 0);
  // Fractions are cut off after the range check: 0.9 becomes 0, while 1.5 and -0.5 are refused.
  const std::optional<int> type = wholeInRange(emitterType, 0, 1);
  if (!type) {
    error = "unknown emitterType " + std::to_string(emitterType);
    return false;
  }
  config.mode = static_cast<EmitterMode>(*type);
  const std::optional<int> positionType = wholeInRange(in.getFloat("positionType", 0), 0, 2);
  // Unlike the emitter type, an unknown position type does not fail the read.
  config.positionType = positionType ? static_cast<ParticlePositionType>(*positionType) : ParticlePositionType::Free;

  // One key is enough to replace the default blending; the other then takes its usual
  // straight-alpha factor.
  if (in.contains("blendFuncSource") || in.contains("blendFuncDestination")) {
    // GL's blend factors are small enums; anything else keeps the default.
    constexpr GLenum kLargestFactor = 0xFFFF;
    const std::optional<GLenum> source = wholeInRange<GLenum>(in.getFloat("blendFuncSource", GL_SRC_ALPHA), 0, kLargestFactor);
    const std::optional<GLenum> destination =
        wholeInRange<GLenum>(in.getFloat("blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA), 0, kLargestFactor);
    // The factors are used as a pair, so one bad value discards both.
    if (source && destination) config.blendFunc = BlendFunc(*source, *destination);
    else logWarning("ParticleConfig", "blend factors out of range; the default blending is kept");
  }

  // Both groups are filled whatever the mode, so switching the mode afterwards finds its settings
  // already read.
  auto& g = config.gravity;
  g.gravity = {in.getFloat("gravityx", 0), in.getFloat("gravityy", 0)};
  g.speed = in.getFloat("speed", 0);
  g.speedVar = in.getFloat("speedVariance", 0);
  g.radialAccel = in.getFloat("radialAcceleration", 0);
  g.radialAccelVar = in.getFloat("radialAccelVariance", 0);
  g.tangentialAccel = in.getFloat("tangentialAcceleration", 0);
  g.tangentialAccelVar = in.getFloat("tangentialAccelVariance", 0);
  g.rotationIsDir = in.getBool("rotationIsDir");

  auto& r = config.radius;
  // Particles in radius mode start at the file's maximum radius and end at its minimum.
  r.startRadius = in.getFloat("maxRadius", 0);
  r.startRadiusVar = in.getFloat("maxRadiusVariance", 0);
  r.endRadius = in.getFloat("minRadius", 0);
  r.endRadiusVar = in.getFloat("minRadiusVariance", 0);
  r.rotatePerSecond = in.getFloat("rotatePerSecond", 0);
  r.rotatePerSecondVar = in.getFloat("rotatePerSecondVariance", 0);

  // Both picture sources are only copied; neither is opened or decoded here, and having neither is
  // no error.
  config.textureFileName = in.getString("textureFileName");
  config.textureImageData = in.getString("textureImageData");
  return true;
}

}  // namespace engine
