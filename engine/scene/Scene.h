// The root of what the director shows: an empty node the size of the window,
// anchor (0.5, 0.5) ignored for positioning. The director owns the running
// scene; a scene owns its layers. Engine thread only.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
 public:
  Scene();
  static Scene* create() { return createDefault<Scene>(); }
  // Sizes the scene to the window.
  bool init() override;
};

}  // namespace engine
