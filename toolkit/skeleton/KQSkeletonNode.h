// KQSkeletonNode: the scene-graph node that plays one skeleton: it owns a
// Skeleton instance and an AnimationState over skeleton data that someone
// else keeps alive, advances and poses them every frame while running, draws
// the region attachments batched by page texture, and passes the state's
// notifications to a virtual hook. The node's colour and displayed opacity are
// the skeleton's colour (they tint every slot).
// Engine thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/RegionQuads.h"
#include "engine/skeleton/Skeleton.h"

class KQSkeletonNode : public engine::Node {
 public:
  engine::skeleton::Skeleton* getSkeleton() const { return skeleton_.get(); }
  engine::skeleton::AnimationState* getState() const { return state_.get(); }
  engine::skeleton::AnimationStateData* getStateData() const { return stateData_.get(); }
  const engine::skeleton::SkeletonData* getRuntimeData() const { return data_; }

  // Chooses the skin by name; false (logged by the runtime) when unknown.
  bool setSkin(const std::string& name);
  // The box around every region attachment shown, in the parent's space.
  engine::Rect getSkeletonBoundingBox() const;

  uint8_t getOpacity() const override { return opacity_; }
  void setOpacity(uint8_t opacity) override { opacity_ = opacity; }
  engine::Color3B getColor() const override { return color_; }
  void setColor(const engine::Color3B& color) override { color_ = color; }

  // Advances the state, poses the skeleton and updates world transforms.
  void update(float dt) override;
  void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

 protected:
  KQSkeletonNode() = default;
  ~KQSkeletonNode() override;

  // `data` must outlive the node.
  bool initWithRuntimeData(const engine::skeleton::SkeletonData* data);
  // Called for every state notification (start, end, complete, event).
  virtual void onAnimationStateEvent(int trackIndex, engine::skeleton::StateEventType type,
                                     const engine::skeleton::Event* event, int loopCount);

 private:
  void onStateNotification(const engine::skeleton::StateNotification& notification);
  // Queues the run of quads [begin, end), which share page and blend.
  void drawRun(engine::Renderer& renderer, size_t begin, size_t end);

  const engine::skeleton::SkeletonData* data_ = nullptr;
  std::unique_ptr<engine::skeleton::Skeleton> skeleton_;
  std::unique_ptr<engine::skeleton::AnimationStateData> stateData_;
  std::unique_ptr<engine::skeleton::AnimationState> state_;
  engine::Color3B color_ = engine::Color3B::white();
  uint8_t opacity_ = 255;
  // Reused every frame.
  std::vector<engine::skeleton::SkeletonQuad> quads_;
  std::vector<engine::Quad> worldQuads_;
};
