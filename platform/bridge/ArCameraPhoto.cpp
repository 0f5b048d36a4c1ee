/*
 * Reads two pictures, lays the first over a scaled and centred second one pixel by pixel, and
 * saves the opaque result. For each output pixel the matching backdrop pixel is looked up by
 * undoing the scale and offset, without smoothing, and blend() mixes the colour channels.
 */
#include "platform/bridge/ArCameraPhoto.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"

namespace platform {

namespace {

constexpr const char* kLogTag = "DesktopBridge";

engine::RefPtr<engine::Image> readPicture(const std::string& file) {
  engine::RefPtr<engine::Image> image(engine::Image::createWithFile(file));
  if (!image || image->isEmpty()) {
    engine::logError(kLogTag, "AR camera: cannot read the picture \"%s\"", file.c_str());
    return nullptr;
  }
  return image;
}

// One colour channel of `over` (straight alpha a of 255) laid on `under`.
uint8_t blend(uint8_t under, uint8_t over, int a, bool premultiplied) {
  const int top = premultiplied ? over * 255 : over * a;
  return static_cast<uint8_t>((top + under * (255 - a) + 127) / 255);
}

}  // namespace

bool composeArCameraPhoto(const std::string& capture, const std::string& backdrop, const std::string& photoFile) {
  const engine::RefPtr<engine::Image> front = readPicture(capture);
  const engine::RefPtr<engine::Image> back = readPicture(backdrop);
  if (!front || !back) return false;
  const int w = front->getWidth(), h = front->getHeight();
  const int bw = back->getWidth(), bh = back->getHeight();
  // The backdrop covers the picture, centred, keeping its proportions.
  const float scale = std::max(static_cast<float>(w) / static_cast<float>(bw), static_cast<float>(h) / static_cast<float>(bh));
  // The overhang is cut equally on both sides: a 1000x500 backdrop behind a 400x800 capture scales
  // by 1.6 to 1600x800, so offsetX is 600 and columns 375 to 624 show.
  const float offsetX = (static_cast<float>(bw) * scale - static_cast<float>(w)) / 2;
  const float offsetY = (static_cast<float>(bh) * scale - static_cast<float>(h)) / 2;
  const bool premultiplied = front->isPremultiplied();
  std::vector<uint8_t> photo(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const uint8_t* f = front->getData();
  const uint8_t* b = back->getData();
  for (int y = 0; y < h; ++y) {
    // The clamp keeps float rounding from reaching past the last row.
    const int by = std::clamp(static_cast<int>((static_cast<float>(y) + offsetY) / scale), 0, bh - 1);
    for (int x = 0; x < w; ++x) {
      const int bx = std::clamp(static_cast<int>((static_cast<float>(x) + offsetX) / scale), 0, bw - 1);
      const uint8_t* over = f + (static_cast<size_t>(y) * w + x) * 4;
      const uint8_t* under = b + (static_cast<size_t>(by) * bw + bx) * 4;
      uint8_t* out = photo.data() + (static_cast<size_t>(y) * w + x) * 4;
      for (int c = 0; c < 3; ++c) out[c] = blend(under[c], over[c], over[3], premultiplied);
      out[3] = 255;
    }
  }
  const engine::RefPtr<engine::Image> result(engine::Image::createWithRGBA(w, h, photo.data(), false));
  return result && result->saveToFile(photoFile, false);
}

}  // namespace platform
