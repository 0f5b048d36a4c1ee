// A particle system node: an emitter read from a particle definition file
// (property list), simulated every frame and drawn as one batch of textured
// quads. Particles are emitted at the node's origin; where they stay when the
// node moves depends on the position type (free by default). A finished
// system (stopped and empty) can remove itself from its parent. Owned by its
// parent; engine thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Quad.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

class ParticleSystem : public Node {
 public:
  ParticleSystem();
  // Null, with one log line naming the file, when the file is missing,
  // malformed or describes no working emitter.
  static ParticleSystem* create(const std::string& plistFile);
  static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture* texture);
  bool initWithFile(const std::string& plistFile);
  bool initWithConfig(const ParticleConfig& config, Texture* texture);

  // Stops emitting; live particles finish their lives.
  void stopSystem() { emitter_.stop(); }
  // Drops the live particles and starts emitting from the beginning.
  void resetSystem() { emitter_.reset(); }
  bool isActive() const { return emitter_.isActive(); }
  size_t getParticleCount() const { return emitter_.particleCount(); }
  size_t getTotalParticles() const { return emitter_.capacity(); }
  float getDuration() const { return emitter_.config().duration; }

  // When on, the system leaves its parent once it has stopped and its last particle died.
  void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

  ParticlePositionType getPositionType() const { return positionType_; }
  void setPositionType(ParticlePositionType type) { positionType_ = type; }
  // The blend as given; drawing a premultiplied texture turns GL_SRC_ALPHA into GL_ONE.
  const BlendFunc& getBlendFunc() const { return blendFunc_; }
  void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
  Texture* getTexture() const { return texture_.get(); }
  void setTexture(Texture* texture) { texture_ = texture; }

  // Replaces the random sequence (tests replay a system exactly).
  void setRandomSeed(uint32_t seed) { emitter_.setSeed(seed); }
  const ParticleEmitter& getEmitter() const { return emitter_; }

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  ~ParticleSystem() override;

 private:
  // Where a particle emitted now is stamped, in the space its position type keeps.
  Vec2 emissionOrigin() const;
  BlendFunc drawBlend() const;

  ParticleEmitter emitter_;
  RefPtr<Texture> texture_;
  BlendFunc blendFunc_;
  ParticlePositionType positionType_ = ParticlePositionType::Free;
  bool autoRemoveOnFinish_ = false;
  std::vector<Quad> quads_;  // one per pool slot, sized once
};

}  // namespace engine
