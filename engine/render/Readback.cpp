/*
 * Copies a framebuffer's pixels into a new image, binding through the state cache so that its
 * record stays true.
 */
#include "engine/render/Readback.h"

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"

namespace engine {

Image* readFramebuffer(GLuint framebuffer, int width, int height, bool topDown) {
  if (width <= 0 || height <= 0) {
    logError("Readback", "cannot read back %dx%d pixels", width, height);
    return nullptr;
  }
  Image* image = Image::createWithRGBA(width, height, nullptr, true);
  if (!image) return nullptr;
  GLStateCache::shared().bindFramebuffer(framebuffer);
  // RGBA rows are a multiple of 4 bytes (3 pixels take 12), so this alignment adds no padding.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image->getData());
  if (topDown) image->flipRows();
  return image;
}

}  // namespace engine
