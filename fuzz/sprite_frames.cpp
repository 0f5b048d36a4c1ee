// Sprite-frame atlases (the property list naming frames on one texture).
#include "FuzzSupport.h"
#include "engine/image/Image.h"
#include "engine/render/Texture.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startInput();
  if (!fuzz::withGL()) return 0;
  // Built on the first input that has GL and reused by all later ones; a null result is remembered
  // too, so every later input stops at the check below.
  static engine::Texture* page = []() -> engine::Texture* {
    const uint8_t white[4 * 4 * 4] = {255};
    engine::Image* image = engine::Image::createWithRGBA(4, 4, white, false);
    return image ? engine::TextureCache::shared().addImage(*image, "fuzz-page.png") : nullptr;
  }();
  if (!page) return 0;
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
  frames.addSpriteFramesWithFile(fuzz::writeInput(data, size, "fuzz-frames.plist"), page);
  // Frames named by one input must not be left for the next, which writes to the same file name.
  frames.removeSpriteFrames();
  return 0;
}
