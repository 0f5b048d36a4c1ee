/*
 * Simulates particles in a fixed array whose first count_ slots are the live ones. Each update
 * emits first and then ages and moves, so a new particle already takes its first step in the call
 * that creates it. initParticle draws start and end values and turns them into per-second rates,
 * which advance then adds up step by step.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Drawing in separate statements fixes the order red, green, blue, alpha, which a replay from the
// same seed depends on.
Color4F varied(const Color4F& base, const Color4F& var, ParticleRandom& random) {
  const float r = clamp01(base.r + var.r * random.minusOneToOne());
  const float g = clamp01(base.g + var.g * random.minusOneToOne());
  const float b = clamp01(base.b + var.b * random.minusOneToOne());
  const float a = clamp01(base.a + var.a * random.minusOneToOne());
  return {r, g, b, a};
}

}  // namespace

void ParticleEmitter::init(const ParticleConfig& config) {
  config_ = config;
  pool_.assign(static_cast<size_t>(std::max(config.maxParticles, 0)), Particle());
  count_ = 0;
  emitCounter_ = 0;
  elapsed_ = 0;
  active_ = true;
}

void ParticleEmitter::stop() {
  active_ = false;
  emitCounter_ = 0;
}

void ParticleEmitter::reset() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  count_ = 0;
}

void ParticleEmitter::update(float dt, Vec2 origin) {
  if (active_ && config_.emissionRate > 0) {
    const float interval = 1.0f / config_.emissionRate;
    // While the pool is full the counter stands still, so the waiting time does not pile up into a
    // later burst.
    if (count_ < pool_.size()) emitCounter_ += dt;
    // The remainder carries over between frames: at 10 particles per second the interval is 0.1,
    // so a first step of 0.25 emits two and leaves about 0.05.
    while (count_ < pool_.size() && emitCounter_ > interval) {
      emit(origin);
      emitCounter_ -= interval;
    }
    elapsed_ += dt;
    // Checked after emitting, so the step that crosses the duration still emits for its whole
    // length.
    if (config_.duration != ParticleConfig::DURATION_INFINITY && config_.duration < elapsed_) stop();
  }
  size_t i = 0;
  while (i < count_) {
    Particle& p = pool_[i];
    p.timeToLive -= dt;
    if (p.timeToLive > 0) {
      advance(p, dt);
      ++i;
    } else {
      // Keep the live particles packed at the front of the pool.
      if (i != count_ - 1) p = pool_[count_ - 1];
      // The index stays put because the particle just copied into this slot has not been aged yet.
      // With three live and slot 0 dead, slot 2 moves to slot 0 and is handled next.
      --count_;
    }
  }
}

void ParticleEmitter::emit(Vec2 origin) { initParticle(pool_[count_++], origin); }

void ParticleEmitter::initParticle(Particle& p, Vec2 origin) {
  ParticleRandom& rnd = random_;
  const ParticleConfig& c = config_;
  // A variance larger than the life can give zero here; update then retires the particle in the
  // same call, before it is ever drawn.
  p.timeToLive = std::max(0.0f, c.life + c.lifeVar * rnd.minusOneToOne());
  p.pos = {c.positionVar.x * rnd.minusOneToOne(), c.positionVar.y * rnd.minusOneToOne()};
  p.origin = origin;

  const Color4F start = varied(c.startColor, c.startColorVar, rnd);
  const Color4F end = varied(c.endColor, c.endColorVar, rnd);
  p.color = start;
  // A particle that is born dead still gets a defined (zero) rate of change.
  const float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
  // Rates are per second: alpha going from 1 to 0 over a life of 2 seconds changes by -0.5.
  p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                  (end.a - start.a) / life};

  const float startSize = std::max(0.0f, c.startSize + c.startSizeVar * rnd.minusOneToOne());
  p.size = startSize;
  if (c.endSize == ParticleConfig::SIZE_EQUAL_TO_START) {
    p.deltaSize = 0;
  } else {
    const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * rnd.minusOneToOne());
    p.deltaSize = (endSize - startSize) / life;
  }

  const float startSpin = c.startSpin + c.startSpinVar * rnd.minusOneToOne();
  const float endSpin = c.endSpin + c.endSpinVar * rnd.minusOneToOne();
  p.rotation = startSpin;
  p.deltaRotation = (endSpin - startSpin) / life;

  const float angle = degreesToRadians(c.angle + c.angleVar * rnd.minusOneToOne());
  if (c.mode == EmitterMode::Gravity) {
    const auto& g = c.gravity;
    const float speed = g.speed + g.speedVar * rnd.minusOneToOne();
    p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = g.radialAccel + g.radialAccelVar * rnd.minusOneToOne();
    p.tangentialAccel = g.tangentialAccel + g.tangentialAccelVar * rnd.minusOneToOne();
    // Rotation is clockwise and y points up, hence the minus.
    if (g.rotationIsDir) p.rotation = -radiansToDegrees(std::atan2(p.dir.y, p.dir.x));
  } else {
    const auto& r = c.radius;
    const float startRadius = r.startRadius + r.startRadiusVar * rnd.minusOneToOne();
    const float endRadius = r.endRadius + r.endRadiusVar * rnd.minusOneToOne();
    p.radius = startRadius;
    p.deltaRadius = (endRadius - startRadius) / life;
    p.angle = angle;
    p.radiansPerSecond = degreesToRadians(r.rotatePerSecond + r.rotatePerSecondVar * rnd.minusOneToOne());
  }
}

void ParticleEmitter::advance(Particle& p, float dt) const {
  if (config_.mode == EmitterMode::Gravity) {
    Vec2 radial;
    // A particle exactly on its emission point has no outward direction, so there is nothing to
    // normalise.
    if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos.normalized();
    // The tangent is the radial direction turned a quarter anticlockwise.
    const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
    const Vec2 acceleration = radial * p.radialAccel + tangential + config_.gravity.gravity;
    // Velocity changes before position, so this step's acceleration already counts: from rest,
    // -100 over 0.1 seconds gives a velocity of -10 and a move of -1.
    p.dir += acceleration * dt;
    p.pos += p.dir * dt;
  } else {
    p.angle += p.radiansPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    // The position is rebuilt from angle and radius, so the random offset set at birth is
    // overwritten on the first step. Angle 0 with radius 50 lies at (-50, 0).
    p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
  }
  p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
  p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
  p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
  p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

}  // namespace engine
