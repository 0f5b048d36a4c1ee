#include "engine/particles/ParticleSystem.h"

#include <cmath>

#include "engine/particles/ParticleDefinitionCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/QuadFill.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Each new system draws its own random sequence, the same on every run.
uint32_t nextDefaultSeed() {
  static uint32_t counter = 0;
  return ++counter * 2654435761u;
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(v * 255.0f)); }

}  // namespace

ParticleSystem::ParticleSystem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  return createWith<ParticleSystem>([&](ParticleSystem& system) { return system.initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture* texture) {
  return createWith<ParticleSystem>(
      [&](ParticleSystem& system) { return system.initWithConfig(config, texture); });
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
  const ParticleDefinitionCache::Definition definition = ParticleDefinitionCache::shared().definitionFor(plistFile);
  if (!definition.config) return false;  // logged with the file's name
  // A system whose picture is missing still runs (and draws nothing); the loader logged it.
  return initWithConfig(*definition.config, definition.texture);
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture* texture) {
  if (!init() || config.maxParticles <= 0) return false;
  emitter_.init(config);
  emitter_.setSeed(nextDefaultSeed());
  texture_ = texture;
  blendFunc_ = config.blendFunc;
  positionType_ = config.positionType;
  quads_.assign(emitter_.capacity(), Quad());
  for (Quad& quad : quads_) setQuadTexCoords(quad, 0, 0, 1, 1);  // the whole picture, every frame
  return true;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();  // the simulation runs while the system is in the running scene
}

Vec2 ParticleSystem::emissionOrigin() const {
  switch (positionType_) {
    case ParticlePositionType::Free: return convertToWorldSpace(Vec2());
    case ParticlePositionType::Relative: return nodeToParentTransform().apply(Vec2());
    case ParticlePositionType::Grouped: return Vec2();
  }
  return Vec2();
}

void ParticleSystem::update(float dt) {
  emitter_.update(dt, emissionOrigin());
  if (autoRemoveOnFinish_ && emitter_.isFinished() && getParent()) {
    const RefPtr<ParticleSystem> keepAlive(this);  // the parent may hold the last reference
    removeFromParent(true);
  }
}

BlendFunc ParticleSystem::drawBlend() const {
  BlendFunc blend = blendFunc_;
  if (texture_ && texture_->hasPremultipliedAlpha()) {
    // The vertex colours carry alpha already (premultiplied below).
    if (blend.src == GL_SRC_ALPHA) blend.src = GL_ONE;
    if (blend.srcAlpha == GL_SRC_ALPHA) blend.srcAlpha = GL_ONE;
  }
  return blend;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  const size_t count = emitter_.particleCount();
  if (!texture_ || count == 0) return;
  // Each particle sits at its emission point (in the space of the position
  // type) plus its offset, which turns and scales with the node.
  AffineTransform originToWorld = AffineTransform::identity();
  if (positionType_ == ParticlePositionType::Relative) {
    originToWorld = nodeToParentTransform().inverted().then(nodeToWorld);
  } else if (positionType_ == ParticlePositionType::Grouped) {
    originToWorld = nodeToWorld;
  }
  const bool premultiply = texture_->hasPremultipliedAlpha();
  const float opacity = static_cast<float>(getDisplayedOpacity()) / 255.0f;
  const Particle* particles = emitter_.particles();
  for (size_t i = 0; i < count; ++i) {
    const Particle& p = particles[i];
    const Vec2 base = originToWorld.apply(p.origin);
    const float half = p.size * 0.5f;
    const float radians = -degreesToRadians(p.rotation);  // clockwise in a y-up space
    const float c = std::cos(radians), s = std::sin(radians);
    auto corner = [&](Vertex& v, float x, float y) {
      const Vec2 local(p.pos.x + x * c - y * s, p.pos.y + x * s + y * c);
      const Vec2 world = base + nodeToWorld.applyToVector(local);
      v.x = world.x;
      v.y = world.y;
      v.z = 0;
    };
    Quad& q = quads_[i];
    corner(q.bl, -half, -half);
    corner(q.br, half, -half);
    corner(q.tl, -half, half);
    corner(q.tr, half, half);
    const float a = p.color.a * opacity;
    const float k = premultiply ? a : 1.0f;
    setQuadColor(q, Color4B(toByte(p.color.r * k), toByte(p.color.g * k), toByte(p.color.b * k), toByte(a)));
  }
  renderer.drawQuads(*texture_, quads_.data(), count, drawBlend());
}

}  // namespace engine
