// The fade through black between two scenes: the outgoing scene darkens to
// black over the first half, the incoming one appears from black over the
// second. The director owns it while it runs and advances it at the frame's
// switch point; it only draws, the director sends the notifications.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

namespace engine {

class FadeTransition : public Node {
 public:
  static FadeTransition* create(float duration, Scene* outgoing, Scene* incoming);
  bool initWithScenes(float duration, Scene* outgoing, Scene* incoming);

  Scene* getOutgoing() const { return outgoing_.get(); }
  Scene* getIncoming() const { return incoming_.get(); }
  // Drops the outgoing scene (the director releases it before the incoming
  // scene hears that the transition finished).
  RefPtr<Scene> takeOutgoing();
  RefPtr<Scene> takeIncoming();

  void advance(float dt) { elapsed_ += dt; }
  float getProgress() const;
  bool isDone() const { return getProgress() >= 1.0f; }
  // Opacity of the black over the scene being shown.
  uint8_t getBlackOpacity() const;

  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 private:
  float duration_ = 0;
  float elapsed_ = 0;
  RefPtr<Scene> outgoing_;
  RefPtr<Scene> incoming_;
  RefPtr<ColorLayer> black_;
};

}  // namespace engine
