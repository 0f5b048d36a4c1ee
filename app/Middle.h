// Middle: the loading scene. It shows the loading picture for its incoming
// fade plus one action step, drops unused textures and then opens the scene
// numbered by g_middleNextScene.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class KQSprite;
namespace engine {
class Scene;
}

class Middle : public engine::Layer {
 public:
  static constexpr const char* LOADING_PICTURE = "welcome/loading.png";

  static engine::Scene* scene();
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void gotoNextScene();

 private:
  engine::RefPtr<KQSprite> loading_;
};
