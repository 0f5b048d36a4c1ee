/*
 * Steps an emitter by hand at a fixed 60 updates a second and checks how many particles live,
 * where they are and how they look. A test fills a config, passes it to init, advances time
 * through update and reads the live particles from the front of the pool. Expected values come
 * from arithmetic on rate, life and step count, with tolerances where a birth or a change may land
 * one step earlier or later. No drawing is involved.
 */
#include "engine/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr float DT = 1.0f / 60.0f;

// Rate times life equals the pool size: ten births a second, each living one second, keep about
// ten alive, so the pool fills without starving emission for long.
ParticleConfig steadyConfig() {
  ParticleConfig c;
  c.maxParticles = 10;
  c.life = 1;
  c.emissionRate = 10;
  c.startSize = 10;
  return c;
}

// One particle, emitted on the first step, with no variance anywhere.
ParticleConfig singleParticle() {
  // At 1000 a second a birth is due every millisecond, well inside the first step of about 16.7
  // ms, and the pool of one blocks further births. Tests stay shorter than the life, so index 0
  // remains the same particle.
  ParticleConfig c;
  c.maxParticles = 1;
  c.life = 10;
  c.emissionRate = 1000;
  return c;
}

// Rounds to the nearest whole step, so a quotient just under a whole number does not lose one:
// 0.35 seconds is 21 updates.
void run(ParticleEmitter& emitter, float seconds, Vec2 origin = {}) {
  for (int i = 0, n = static_cast<int>(std::lround(seconds / DT)); i < n; ++i) emitter.update(DT, origin);
}

TEST(ParticleEmitter, EmitsAtTheRateUntilThePoolIsFull) {
  ParticleEmitter emitter;
  emitter.init(steadyConfig());
  EXPECT_EQ(emitter.capacity(), 10u);
  // Taken before the first update, to be compared once particles have been born and have died.
  const Particle* pool = emitter.particles();
  run(emitter, 0.5f);
  EXPECT_NEAR(static_cast<double>(emitter.particleCount()), 5, 1);
  run(emitter, 3.0f);
  // Each second ten are born and ten die; never more than the pool holds.
  EXPECT_GE(emitter.particleCount(), 9u);
  EXPECT_LE(emitter.particleCount(), 10u);
  EXPECT_EQ(emitter.particles(), pool) << "the pool never reallocates";
  EXPECT_TRUE(emitter.isActive());
}

TEST(ParticleEmitter, FiniteDurationStopsEmittingAndLiveParticlesFinish) {
  ParticleConfig c = steadyConfig();
  c.duration = 0.3f;
  ParticleEmitter emitter;
  emitter.init(c);
  // 21 steps pass the 0.3 second limit, by which time about three particles have been born at ten
  // a second.
  run(emitter, 0.35f);
  EXPECT_FALSE(emitter.isActive());
  const size_t live = emitter.particleCount();
  EXPECT_NEAR(static_cast<double>(live), 3, 1);
  EXPECT_FALSE(emitter.isFinished());
  // 0.85 seconds in all, still less than one life, so even the oldest particle is alive.
  run(emitter, 0.5f);
  EXPECT_EQ(emitter.particleCount(), live) << "nothing new, nothing dead yet";
  // 1.45 seconds in all; a particle born at the 0.3 second limit is gone by about 1.3.
  run(emitter, 0.6f);
  EXPECT_EQ(emitter.particleCount(), 0u);
  EXPECT_TRUE(emitter.isFinished());
}

TEST(ParticleEmitter, StopLetsLiveParticlesFinishAndResetStartsAgain) {
  ParticleEmitter emitter;
  emitter.init(steadyConfig());
  run(emitter, 0.5f);
  const size_t live = emitter.particleCount();
  emitter.stop();
  // The oldest particle is at most 0.75 seconds old here, so a change in the count could only come
  // from a birth after stop.
  run(emitter, 0.25f);
  EXPECT_EQ(emitter.particleCount(), live);
  run(emitter, 1.0f);
  EXPECT_TRUE(emitter.isFinished());

  // No second init: reset must start again from the config the emitter already has.
  emitter.reset();
  EXPECT_TRUE(emitter.isActive());
  EXPECT_EQ(emitter.particleCount(), 0u);
  run(emitter, 0.5f);
  EXPECT_NEAR(static_cast<double>(emitter.particleCount()), 5, 1);
}

TEST(ParticleEmitter, ResetDropsLiveParticles) {
  ParticleEmitter emitter;
  emitter.init(steadyConfig());
  run(emitter, 0.5f);
  ASSERT_GT(emitter.particleCount(), 0u);
  emitter.reset();
  EXPECT_EQ(emitter.particleCount(), 0u);
  EXPECT_FLOAT_EQ(emitter.elapsed(), 0);
}

TEST(ParticleEmitter, SameSeedReplaysExactlyAndAnotherSeedDiffers) {
  ParticleConfig c = steadyConfig();
  c.lifeVar = 0.2f;
  c.angleVar = 180;
  c.gravity.speed = 50;
  c.gravity.speedVar = 20;
  c.startSizeVar = 5;
  // Each call builds a fresh emitter and seeds it before the first update, so the seed alone
  // decides the draws. The floats are compared without tolerance, so a replay must match exactly.
  auto positions = [&](uint32_t seed) {
    ParticleEmitter emitter;
    emitter.init(c);
    emitter.setSeed(seed);
    run(emitter, 0.7f);
    std::vector<float> out;
    for (size_t i = 0; i < emitter.particleCount(); ++i) {
      out.push_back(emitter.particles()[i].pos.x);
      out.push_back(emitter.particles()[i].pos.y);
      out.push_back(emitter.particles()[i].size);
    }
    return out;
  };
  EXPECT_EQ(positions(7), positions(7));
  EXPECT_NE(positions(7), positions(8));
}

TEST(ParticleEmitter, GravityModeIntegratesSpeedAndGravity) {
  ParticleConfig c = singleParticle();
  c.angle = 0;
  c.gravity.speed = 100;
  c.gravity.gravity = {0, -10};
  ParticleEmitter emitter;
  emitter.init(c);
  const int steps = 60;
  for (int i = 0; i < steps; ++i) emitter.update(DT, {});
  ASSERT_EQ(emitter.particleCount(), 1u);
  const Particle& p = emitter.particles()[0];
  EXPECT_NEAR(p.pos.x, 100.0f * DT * steps, 1e-3);
  // Speed changes before position in each step, so the fall is g * DT * DT * (1 + 2 + ... + n).
  // For 60 steps the sum is 1830, giving about -5.083 rather than the -5 of continuous motion;
  // moving first would give about -4.917 and fail.
  EXPECT_NEAR(p.pos.y, -10.0f * DT * DT * steps * (steps + 1) / 2, 1e-3);
  EXPECT_NEAR(p.dir.y, -10.0f, 1e-3);
}

TEST(ParticleEmitter, RadialAndTangentialAccelerationPointAwayAndAround) {
  ParticleConfig c = singleParticle();
  c.angle = 0;
  c.gravity.speed = 10;
  c.gravity.radialAccel = 50;
  ParticleEmitter outward;
  outward.init(c);
  run(outward, 1);
  // Speed alone covers 10 in a second and an acceleration of 50 adds about 25, so some 35 is
  // expected.
  EXPECT_GT(outward.particles()[0].pos.x, 10 + 20);  // pushed further out along +x
  EXPECT_NEAR(outward.particles()[0].pos.y, 0, 1e-4);

  c.gravity.radialAccel = 0;
  c.gravity.tangentialAccel = 50;
  ParticleEmitter around;
  around.init(c);
  run(around, 1);
  EXPECT_GT(around.particles()[0].pos.y, 5);  // anticlockwise from +x is +y
}

TEST(ParticleEmitter, RotationFollowsDirectionWhenAsked) {
  ParticleConfig c = singleParticle();
  // The angle counts anticlockwise from +x while rotation counts clockwise, hence the opposite
  // sign below.
  c.angle = 90;
  c.gravity.speed = 10;
  c.gravity.rotationIsDir = true;
  ParticleEmitter emitter;
  emitter.init(c);
  emitter.update(DT, {});
  EXPECT_NEAR(emitter.particles()[0].rotation, -90, 1e-3);  // straight up is a quarter anticlockwise
}

TEST(ParticleEmitter, RadiusModeCirclesInwards) {
  ParticleConfig c = singleParticle();
  c.life = 1;
  c.mode = EmitterMode::Radius;
  c.angle = 0;
  c.radius.startRadius = 100;
  c.radius.endRadius = 0;
  c.radius.rotatePerSecond = 90;
  ParticleEmitter emitter;
  emitter.init(c);
  run(emitter, 0.5f);
  const Particle& p = emitter.particles()[0];
  // Half of a one second life takes the radius halfway from 100 to 0.
  EXPECT_NEAR(p.radius, 50, 0.5);
  EXPECT_NEAR(p.pos.length(), 50, 0.5);
  // Starts at angle 0 on the -x side and turns by 45 degrees in half a second.
  EXPECT_NEAR(p.angle, degreesToRadians(45), 1e-3);
  EXPECT_NEAR(p.pos.x, -50 * std::cos(degreesToRadians(45)), 0.5);
}

TEST(ParticleEmitter, ColourSizeAndSpinChangeOverLife) {
  ParticleConfig c = singleParticle();
  c.life = 1;
  c.startSize = 10;
  c.endSize = 30;
  c.startColor = {1, 0, 0, 1};
  c.endColor = {0, 0, 1, 0};
  c.startSpin = 0;
  c.endSpin = 90;
  ParticleEmitter emitter;
  emitter.init(c);
  run(emitter, 0.5f);
  const Particle& p = emitter.particles()[0];
  // Everything is halfway at 0.5 seconds: size 20, spin 45, colour channels 0.5. One step changes
  // size by about 0.33 and colour by about 0.017, which the tolerances allow for.
  EXPECT_NEAR(p.size, 20, 0.5);
  EXPECT_NEAR(p.color.r, 0.5, 0.02);
  EXPECT_NEAR(p.color.b, 0.5, 0.02);
  EXPECT_NEAR(p.color.a, 0.5, 0.02);
  EXPECT_NEAR(p.rotation, 45, 1);

  c.endSize = ParticleConfig::SIZE_EQUAL_TO_START;
  // A second init on the same emitter starts over, so index 0 is a new particle under the changed
  // config.
  emitter.init(c);
  run(emitter, 0.5f);
  EXPECT_FLOAT_EQ(emitter.particles()[0].size, 10);
}

TEST(ParticleEmitter, NewParticlesCarryTheOriginGivenAtEmission) {
  ParticleEmitter emitter;
  emitter.init(steadyConfig());
  run(emitter, 0.25f, {100, 200});
  const size_t first = emitter.particleCount();
  run(emitter, 0.25f, {300, 400});
  // The whole run lasts half a second against a life of one, so the first group is still complete
  // and can be counted exactly.
  ASSERT_GT(emitter.particleCount(), first);
  int atFirst = 0, atSecond = 0;
  for (size_t i = 0; i < emitter.particleCount(); ++i) {
    const Vec2 o = emitter.particles()[i].origin;
    atFirst += o == Vec2(100, 200);
    atSecond += o == Vec2(300, 400);
  }
  EXPECT_EQ(static_cast<size_t>(atFirst), first);
  EXPECT_EQ(static_cast<size_t>(atFirst + atSecond), emitter.particleCount());
}

}  // namespace
}  // namespace engine
