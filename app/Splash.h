// The first scene: an empty layer that hands over to the title scene as soon
// as its entering transition has finished, then sends the start-up notice.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class Splash : public engine::Layer {
 public:
  using SceneFactory = engine::Scene* (*)();

  static engine::Scene* scene();
  // The scene the splash hands over to: the title scene, unless a test puts
  // a stand-in in its place.
  static void setNextSceneFactory(SceneFactory factory) { s_nextSceneFactory = factory; }

  void onEnterTransitionDidFinish() override;
  void onGotoNextSceneTimer(float dt);

 private:
  static SceneFactory s_nextSceneFactory;
};
