/*
 * Converts RGBA8 pixels in place between straight and premultiplied alpha. Both divisions
 * truncate, so a round trip can darken a colour: 200 at alpha 100 becomes 78 and comes back as
 * 198.
 */
#include "toolkit/paint/KQGraphics.h"

#include <algorithm>
#include <cstdint>

#include "engine/image/Image.h"

void KQGraphics::blendAlpha(engine::Image& image) {
  uint8_t* p = image.getData();
  for (size_t i = 0; i + 3 < image.getDataLength(); i += 4) {
    const unsigned a = p[i + 3];
    for (size_t c = 0; c < 3; ++c) p[i + c] = static_cast<uint8_t>(p[i + c] * a / 255);
  }
}

void KQGraphics::unblendAlpha(engine::Image& image) {
  uint8_t* p = image.getData();
  for (size_t i = 0; i + 3 < image.getDataLength(); i += 4) {
    const unsigned a = p[i + 3];
    if (a == 0) continue;
    for (size_t c = 0; c < 3; ++c) p[i + c] = static_cast<uint8_t>(std::min(255u, p[i + c] * 255u / a));
  }
}
