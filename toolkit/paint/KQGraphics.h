// KQGraphics: pixel operations on images (RGBA8, four bytes a pixel).
#pragma once

namespace engine {
class Image;
}

class KQGraphics {
 public:
  // Premultiplies: R, G and B each become truncate(channel x A / 255).
  static void blendAlpha(engine::Image& image);
  // Back to straight alpha: channel x 255 / A (clamped to 255) for A > 0;
  // fully transparent pixels are left as they are.
  static void unblendAlpha(engine::Image& image);
};
