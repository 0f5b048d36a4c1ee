// The settings of a particle emitter, as a particle definition file gives
// them (the common property-list layout), and their reading from the file's
// dictionary. Angles in degrees; colours straight alpha 0-1; sizes and
// distances in points. A plain value; any thread.
#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/BlendFunc.h"

namespace engine {

enum class EmitterMode { Gravity = 0, Radius = 1 };

// Where live particles stay when the emitter moves: Free keeps them where they
// were emitted in the world (a moving emitter leaves a trail), Relative keeps
// them in the emitter's parent space, Grouped moves them with the emitter.
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

struct ParticleConfig {
  static constexpr float DURATION_INFINITY = -1;
  static constexpr float SIZE_EQUAL_TO_START = -1;

  int maxParticles = 0;
  float duration = DURATION_INFINITY;
  float emissionRate = 0;  // particles per second
  float life = 0, lifeVar = 0;
  float angle = 0, angleVar = 0;
  Vec2 positionVar;
  float startSize = 0, startSizeVar = 0;
  float endSize = SIZE_EQUAL_TO_START, endSizeVar = 0;
  Color4F startColor, startColorVar{0, 0, 0, 0};
  Color4F endColor, endColorVar{0, 0, 0, 0};
  float startSpin = 0, startSpinVar = 0;
  float endSpin = 0, endSpinVar = 0;
  EmitterMode mode = EmitterMode::Gravity;
  ParticlePositionType positionType = ParticlePositionType::Free;
  BlendFunc blendFunc = BlendFunc::straight();

  struct GravityMode {
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;
  } gravity;

  struct RadiusMode {
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
  } radius;

  std::string textureFileName;
  std::string textureImageData;  // base64, optionally gzip- or zlib-compressed
};

// Fills `config` from the definition's keys (numbers as numbers or text). Returns false with a reason in
// `error` when the definition cannot make a working emitter (no particles,
// no life, unknown emitter type).
bool readParticleConfig(const ValueMap& definition, ParticleConfig& config, std::string& error);

}  // namespace engine
