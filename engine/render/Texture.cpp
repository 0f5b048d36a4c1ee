/*
 * Uploads RGBA8 pixels to GL textures, packing them to 16 bits when the format asks for it. The
 * factories end in initWithPixels, which creates the name, sets filtering and wrapping, and calls
 * upload; replacePixels reuses upload for storage that already exists. Binding goes through the
 * shared GLStateCache on unit 0, so these calls change what is bound there. The same cache holds
 * the statistics that creation, upload and destruction keep up to date.
 */
#include "engine/render/Texture.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/render/GLStateCache.h"

namespace engine {

namespace {
constexpr const char* TAG = "Texture";
PixelFormat s_defaultFormat = PixelFormat::RGBA8888;

size_t bytesPerPixel(PixelFormat format) { return format == PixelFormat::RGBA8888 ? 4 : 2; }

// Packs RGBA8 into a 16-bit format (RGB565 drops alpha).
std::vector<uint16_t> pack16(const uint8_t* rgba, size_t pixels, PixelFormat format) {
  std::vector<uint16_t> out(pixels);
  for (size_t i = 0; i < pixels; ++i, rgba += 4) {
    if (format == PixelFormat::RGB565) {
      // Keeps the top 5, 6 and 5 bits: (255, 128, 0) gives 31, 32 and 0, packed as 0xFC00.
      out[i] = static_cast<uint16_t>(((rgba[0] >> 3) << 11) | ((rgba[1] >> 2) << 5) | (rgba[2] >> 3));
    } else {
      // Keeps the top 4 bits of each channel, alpha lowest: (255, 128, 0, 255) becomes 0xF80F.
      out[i] = static_cast<uint16_t>(((rgba[0] >> 4) << 12) | ((rgba[1] >> 4) << 8) | ((rgba[2] >> 4) << 4) |
                                     (rgba[3] >> 4));
    }
  }
  return out;
}
}  // namespace

void Texture::setDefaultPixelFormat(PixelFormat format) { s_defaultFormat = format; }
PixelFormat Texture::getDefaultPixelFormat() { return s_defaultFormat; }

Texture* Texture::createWithImage(const Image& image) { return createWithImage(image, s_defaultFormat); }

Texture* Texture::createWithImage(const Image& image, PixelFormat format) {
  if (image.isEmpty()) {
    logError(TAG, "cannot make a texture from an empty picture");
    return nullptr;
  }
  return createWithPixels(image.getData(), image.getWidth(), image.getHeight(), image.isPremultiplied(), format);
}

Texture* Texture::createWithPixels(const uint8_t* rgba, int width, int height, bool premultiplied,
                                   PixelFormat format) {
  return createWith<Texture>([&](Texture& t) { return t.initWithPixels(rgba, width, height, premultiplied, format); });
}

bool Texture::initWithPixels(const uint8_t* rgba, int width, int height, bool premultiplied, PixelFormat format) {
  // Checked before a name is generated, so a rejected texture leaves the destructor nothing to
  // delete.
  if (width <= 0 || height <= 0) {
    logError(TAG, "cannot make a %dx%d texture", width, height);
    return false;
  }
  width_ = width;
  height_ = height;
  format_ = format;
  premultiplied_ = premultiplied;
  glGenTextures(1, &name_);
  GLStateCache::shared().bindTexture(0, name_);
  // GL's initial minifying filter expects mipmaps; without this a texture that has only level 0
  // would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // OpenGL ES 2 needs edge clamping for sizes that are not powers of two.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (!upload(rgba, false)) return false;  // the destructor deletes the name
  RenderStats& stats = GLStateCache::shared().stats();
  ++stats.liveTextures;
  stats.liveTextureBytes += getByteSize();
  // Set only after a successful upload, so the destructor subtracts just what was added here.
  counted_ = true;
  return true;
}

bool Texture::upload(const uint8_t* rgba, bool replace) {
  GLStateCache& state = GLStateCache::shared();
  state.bindTexture(0, name_);
  // Clears errors left by earlier GL calls, so that the check after the upload reports this upload
  // alone.
  while (glGetError() != GL_NO_ERROR) {
  }
  const size_t pixels = static_cast<size_t>(width_) * height_;
  std::vector<uint16_t> packed;
  const void* data = rgba;
  GLenum format = GL_RGBA, type = GL_UNSIGNED_BYTE;
  if (format_ != PixelFormat::RGBA8888) {
    if (rgba) packed = pack16(rgba, pixels, format_);
    data = rgba ? packed.data() : nullptr;
    format = format_ == PixelFormat::RGB565 ? GL_RGB : GL_RGBA;
    type = format_ == PixelFormat::RGB565 ? GL_UNSIGNED_SHORT_5_6_5 : GL_UNSIGNED_SHORT_4_4_4_4;
  }
  // Rows are tightly packed. Three 16-bit pixels take 6 bytes, but an alignment of 4 would make GL
  // read each row as 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, format_ == PixelFormat::RGBA8888 ? 4 : 2);
  if (replace) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, format, type, data);
  } else {
    // Null data allocates storage with undefined contents, and the upload statistic below then
    // stays unchanged.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width_, height_, 0, format, type, data);
  }
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) {
    logError(TAG, "uploading a %dx%d texture failed (GL error 0x%x)", width_, height_, error);
    return false;
  }
  if (data) state.stats().bytesUploaded += pixels * bytesPerPixel(format_);
  return true;
}

bool Texture::replacePixels(const Image& image) {
  // The size has to match because the storage is overwritten in place; it also keeps getByteSize()
  // equal to the amount counted at creation.
  if (image.getWidth() != width_ || image.getHeight() != height_) {
    logError(TAG, "cannot replace %dx%d texture pixels with a %dx%d picture", width_, height_, image.getWidth(),
             image.getHeight());
    return false;
  }
  premultiplied_ = image.isPremultiplied();
  return upload(image.getData(), true);
}

size_t Texture::getByteSize() const { return static_cast<size_t>(width_) * height_ * bytesPerPixel(format_); }

void Texture::setFilter(GLint filter) {
  GLStateCache::shared().bindTexture(0, name_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Texture::setAntiAliasTexParameters() {
  setFilter(GL_LINEAR);
  linear_ = true;
}

void Texture::setAliasTexParameters() {
  setFilter(GL_NEAREST);
  linear_ = false;
}

Texture::~Texture() {
  if (!name_) return;
  GLStateCache& state = GLStateCache::shared();
  // GL can reuse a deleted name, so the cache must not go on treating it as bound.
  state.forgetTexture(name_);
  glDeleteTextures(1, &name_);
  if (counted_) {
    --state.stats().liveTextures;
    state.stats().liveTextureBytes -= getByteSize();
  }
}

}  // namespace engine
