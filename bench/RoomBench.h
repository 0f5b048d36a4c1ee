// What the room benchmarks share: the game's scenes drawn on the headless GL
// context at the design size with the sound catalogue loaded, and a folder
// of the run's own for the settings the rooms write.
#pragma once

#include "DataFolder.h"
#include "HeadlessContext.h"
#include "app/GameScenes.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/texture/TextureCache.h"
#include "scenes/common/Common.h"
#include "scenes/common/ScaleFactors.h"

namespace bench {

// The renderer the director draws with at 768 x 1024 (made once, with every
// scene of the game registered), or null without GL.
inline engine::Renderer* prepareRooms() {
  static engine::Renderer* shared = nullptr;
  if (!headlessContext()) return nullptr;
  if (!shared) {
    shared = new engine::Renderer();
    engine::FileUtils::shared().setSearchPaths({VELMORA_ASSET_DIR});
    engine::Director& director = engine::Director::shared();
    director.setRenderer(shared);
    director.setFrameSize({768, 1024});
    TO_SCALE_WIDTH = director.getVisibleSize().width / DESIGN_WIDTH;
    Common::loadEffect();
    registerGameScenes();
  }
  return shared;
}

// Runs `frames` frames of `dt`, then waits for the pictures the room asked
// for in the background and runs one more frame, in which they arrive: the
// frames measured next are steady however slowly a loaded machine decodes.
inline void settleRoom(int frames, float dt) {
  engine::Director& director = engine::Director::shared();
  for (int i = 0; i < frames; ++i) director.mainLoop(dt);
  engine::TextureCache::shared().waitForDecodes();
  director.mainLoop(dt);
}

}  // namespace bench
