// JSON dialog and scene layouts, with their nodes, labels, scroll views and
// timeline animations built and run for a few frames.
#include "FuzzSupport.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "toolkit/layout/KQLayerJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startInput();
  if (!fuzz::withGL()) return 0;
  engine::Director& director = engine::Director::shared();
  if (KQLayerJson* layout = KQLayerJson::create(fuzz::writeInput(data, size, "fuzz.json"))) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layout);
    director.runWithScene(scene);
    for (int i = 0; i < 3; ++i) director.mainLoop(1.0f / 60);
  }
  director.purge();
  engine::AutoreleasePool::shared().drain();
  return 0;
}
