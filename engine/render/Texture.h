// A 2D GL texture: made from an image or RGBA8 pixels (uploaded as RGBA8888,
// RGB565 or RGBA4444), or left blank for a render target. Linear filtering
// and clamp-to-edge by default, never mipmaps. Remembers whether its colours
// are premultiplied, which picks the default blend of sprites showing it.
// Reference counted; created, used and destroyed on the engine thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/render/GL.h"

namespace engine {

class Image;

enum class PixelFormat { RGBA8888, RGB565, RGBA4444 };

class Texture : public Ref {
 public:
  Texture() = default;

  // The format uploads use when none is given; process-wide, default RGBA8888.
  static void setDefaultPixelFormat(PixelFormat format);
  static PixelFormat getDefaultPixelFormat();

  // Null with a log line when the image is empty or the upload fails.
  static Texture* createWithImage(const Image& image);
  static Texture* createWithImage(const Image& image, PixelFormat format);
  // `rgba` is width x height x 4 bytes, rows top first; null leaves the texture
  // blank (a render target).
  static Texture* createWithPixels(const uint8_t* rgba, int width, int height, bool premultiplied,
                                   PixelFormat format = PixelFormat::RGBA8888);

  bool initWithPixels(const uint8_t* rgba, int width, int height, bool premultiplied, PixelFormat format);

  // Replaces every pixel from an image of the same size; false (logged) otherwise.
  bool replacePixels(const Image& image);

  GLuint getName() const { return name_; }
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  // In points; one texture pixel is one point.
  Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  PixelFormat getPixelFormat() const { return format_; }
  bool hasPremultipliedAlpha() const { return premultiplied_; }
  // GPU memory the pixels take.
  size_t getByteSize() const;

  // Linear ("anti-alias") or nearest ("alias") filtering for both directions.
  void setAntiAliasTexParameters();
  void setAliasTexParameters();
  bool isAntiAlias() const { return linear_; }

 protected:
  ~Texture() override;

 private:
  bool upload(const uint8_t* rgba, bool replace);
  void setFilter(GLint filter);

  GLuint name_ = 0;
  int width_ = 0;
  int height_ = 0;
  PixelFormat format_ = PixelFormat::RGBA8888;
  bool premultiplied_ = false;
  bool linear_ = true;
  bool counted_ = false;  // in the live-texture statistics
};

}  // namespace engine
