// The factory every game scene class uses: an engine scene holding one new
// layer of the class. A layer whose initialisation fails is left out and the
// scene comes back empty.
#pragma once

#include "engine/scene/Scene.h"

template <class LayerClass>
engine::Scene* createSceneWithLayer() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (LayerClass* layer = engine::createDefault<LayerClass>()) scene->addChild(layer);
  return scene;
}
