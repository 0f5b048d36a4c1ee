/*
 * Pivots the scene about its centre while keeping its bottom-left corner at its position.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  ignoreAnchorPointForPosition(true);
}

bool Scene::init() {
  setContentSize(Director::shared().getWinSize());
  return true;
}

}  // namespace engine
