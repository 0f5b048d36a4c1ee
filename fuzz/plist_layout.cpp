// Property-list layouts (touchable sprites and their sub-sprites), built and drawn.
#include "FuzzSupport.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "toolkit/layout/KQLayerPList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startInput();
  // Checked before anything is written or built, so without a context the input costs nothing
  // more.
  if (!fuzz::withGL()) return 0;
  engine::Director& director = engine::Director::shared();
  if (KQLayerPList* layout = KQLayerPList::create(fuzz::writeInput(data, size, "fuzz.plist"), false)) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layout);
    director.runWithScene(scene);
    director.mainLoop(1.0f / 60);
  }
  // Reached even when no layout was created; the drain after it empties the pool now, not at the
  // next startInput().
  director.purge();
  engine::AutoreleasePool::shared().drain();
  return 0;
}
