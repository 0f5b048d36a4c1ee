// The simulation of one particle system without drawing: a pool sized once
// from the configuration (no allocation while it runs), emission at the
// configured rate for the configured duration, and per-particle motion in
// gravity or radius mode with colour, size and spin changing over each
// particle's life. Owned by its ParticleSystem node (or a test); engine thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleRandom.h"

namespace engine {

struct Particle {
  Vec2 pos;     // offset from the emission point, in the emitter's space
  Vec2 origin;  // the emission point, in the space the position type names
  Color4F color, deltaColor;
  float size = 0, deltaSize = 0;
  float rotation = 0, deltaRotation = 0;  // degrees
  float timeToLive = 0;
  // Gravity mode.
  Vec2 dir;
  float radialAccel = 0, tangentialAccel = 0;
  // Radius mode (angles in radians).
  float angle = 0, radiansPerSecond = 0, radius = 0, deltaRadius = 0;
};

class ParticleEmitter {
 public:
  // Takes the configuration and sizes the pool; the emitter starts active.
  void init(const ParticleConfig& config);
  const ParticleConfig& config() const { return config_; }

  void setSeed(uint32_t seed) { random_.setSeed(seed); }

  // Emits what the elapsed time calls for, stamping new particles with
  // `origin`, then moves every live particle by `dt` seconds and retires the
  // ones whose life is over.
  void update(float dt, Vec2 origin);

  // Stops emitting; live particles finish their lives.
  void stop();
  // Drops every live particle and starts emitting again from time zero.
  void reset();

  bool isActive() const { return active_; }
  // Stopped (by call or by its duration running out) and no particle left.
  bool isFinished() const { return !active_ && count_ == 0; }
  size_t particleCount() const { return count_; }
  size_t capacity() const { return pool_.size(); }
  const Particle* particles() const { return pool_.data(); }
  float elapsed() const { return elapsed_; }

 private:
  void emit(Vec2 origin);
  void initParticle(Particle& p, Vec2 origin);
  void advance(Particle& p, float dt) const;

  ParticleConfig config_;
  ParticleRandom random_;
  std::vector<Particle> pool_;
  size_t count_ = 0;
  float emitCounter_ = 0;
  float elapsed_ = 0;
  bool active_ = false;
};

}  // namespace engine
