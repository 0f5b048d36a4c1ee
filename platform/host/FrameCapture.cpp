#include "platform/host/FrameCapture.h"

#include <png.h>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"

namespace platform {

bool FrameCapture::savePng(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) {
    engine::logWarning("host", "no screenshot %s: the frame is empty", path.c_str());
    return false;
  }
  const size_t stride = static_cast<size_t>(width) * 4;
  pixels_.resize(stride * static_cast<size_t>(height));
  // An error some earlier call left behind is not this read's.
  for (GLenum stale = glGetError(); stale != GL_NO_ERROR; stale = glGetError()) {
    engine::logDebug("host", "GL error 0x%x pending before the screenshot", stale);
  }
  engine::GLStateCache::shared().bindFramebuffer(0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    engine::logWarning("host", "no screenshot %s: reading the frame failed (GL error 0x%x)", path.c_str(), error);
    return false;
  }
  // The screen shows no transparency: whatever alpha blending left is dropped.
  for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // GL rows run bottom first: a negative stride writes them top first.
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels_.data(), -static_cast<png_int_32>(stride), nullptr)) {
    engine::logWarning("host", "cannot write screenshot %s: %s", path.c_str(), image.message);
    return false;
  }
  return true;
}

}  // namespace platform
