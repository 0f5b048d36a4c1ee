#include "engine/particles/ParticleConfig.h"

#include <charconv>

namespace engine {

namespace {

// A pool this large is a broken file, not an effect; refusing it keeps a bad
// definition from taking the process's memory.
constexpr int MAX_POOL = 100000;

class Reader {
 public:
  explicit Reader(const ParticleKeyLookup& lookup) : lookup_(lookup) {}

  float number(std::string_view key, float fallback) const {
    const std::string* text = lookup_(key);
    if (!text) return fallback;
    float value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    while (begin < end && *begin == ' ') ++begin;
    if (begin < end && *begin == '+') ++begin;
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() ? value : fallback;
  }
  bool flag(std::string_view key) const {
    const std::string* text = lookup_(key);
    return text && !text->empty() && *text != "0" && *text != "false";
  }
  std::string text(std::string_view key) const {
    const std::string* value = lookup_(key);
    return value ? *value : std::string();
  }
  bool has(std::string_view key) const { return lookup_(key) != nullptr; }

  Color4F color(const std::string& prefix, Color4F fallback) const {
    return {number(prefix + "Red", fallback.r), number(prefix + "Green", fallback.g),
            number(prefix + "Blue", fallback.b), number(prefix + "Alpha", fallback.a)};
  }

 private:
  const ParticleKeyLookup& lookup_;
};

}  // namespace

bool readParticleConfig(const ParticleKeyLookup& lookup, ParticleConfig& config, std::string& error) {
  const Reader in(lookup);
  config = ParticleConfig();

  const float maxParticles = in.number("maxParticles", 0);
  if (!(maxParticles >= 1) || maxParticles > MAX_POOL) {
    error = "maxParticles must be between 1 and " + std::to_string(MAX_POOL);
    return false;
  }
  config.maxParticles = static_cast<int>(maxParticles);
  config.duration = in.number("duration", ParticleConfig::DURATION_INFINITY);
  config.life = in.number("particleLifespan", 0);
  config.lifeVar = in.number("particleLifespanVariance", 0);
  // The rate is normally implied (a full pool over one life time); a file may state it.
  config.emissionRate = in.number("emissionRate", 0);
  if (config.emissionRate <= 0) {
    if (config.life <= 0) {
      error = "particleLifespan must be positive";
      return false;
    }
    config.emissionRate = static_cast<float>(config.maxParticles) / config.life;
  }

  config.angle = in.number("angle", 0);
  config.angleVar = in.number("angleVariance", 0);
  config.positionVar = {in.number("sourcePositionVariancex", 0), in.number("sourcePositionVariancey", 0)};
  config.startSize = in.number("startParticleSize", 0);
  config.startSizeVar = in.number("startParticleSizeVariance", 0);
  config.endSize = in.number("finishParticleSize", ParticleConfig::SIZE_EQUAL_TO_START);
  config.endSizeVar = in.number("finishParticleSizeVariance", 0);
  config.startColor = in.color("startColor", {1, 1, 1, 1});
  config.startColorVar = in.color("startColorVariance", {0, 0, 0, 0});
  config.endColor = in.color("finishColor", {1, 1, 1, 1});
  config.endColorVar = in.color("finishColorVariance", {0, 0, 0, 0});
  config.startSpin = in.number("rotationStart", 0);
  config.startSpinVar = in.number("rotationStartVariance", 0);
  config.endSpin = in.number("rotationEnd", 0);
  config.endSpinVar = in.number("rotationEndVariance", 0);

  const int type = static_cast<int>(in.number("emitterType", 0));
  if (type != 0 && type != 1) {
    error = "unknown emitterType " + std::to_string(type);
    return false;
  }
  config.mode = static_cast<EmitterMode>(type);
  const int positionType = static_cast<int>(in.number("positionType", 0));
  config.positionType = positionType >= 0 && positionType <= 2 ? static_cast<ParticlePositionType>(positionType)
                                                               : ParticlePositionType::Free;

  if (in.has("blendFuncSource") || in.has("blendFuncDestination")) {
    config.blendFunc = BlendFunc(static_cast<GLenum>(in.number("blendFuncSource", GL_SRC_ALPHA)),
                                 static_cast<GLenum>(in.number("blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA)));
  }

  auto& g = config.gravity;
  g.gravity = {in.number("gravityx", 0), in.number("gravityy", 0)};
  g.speed = in.number("speed", 0);
  g.speedVar = in.number("speedVariance", 0);
  g.radialAccel = in.number("radialAcceleration", 0);
  g.radialAccelVar = in.number("radialAccelVariance", 0);
  g.tangentialAccel = in.number("tangentialAcceleration", 0);
  g.tangentialAccelVar = in.number("tangentialAccelVariance", 0);
  g.rotationIsDir = in.flag("rotationIsDir");

  auto& r = config.radius;
  r.startRadius = in.number("maxRadius", 0);
  r.startRadiusVar = in.number("maxRadiusVariance", 0);
  r.endRadius = in.number("minRadius", 0);
  r.endRadiusVar = in.number("minRadiusVariance", 0);
  r.rotatePerSecond = in.number("rotatePerSecond", 0);
  r.rotatePerSecondVar = in.number("rotatePerSecondVariance", 0);

  config.textureFileName = in.text("textureFileName");
  config.textureImageData = in.text("textureImageData");
  return true;
}

}  // namespace engine
