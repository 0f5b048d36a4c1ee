// An offscreen drawing surface: a texture attached to a framebuffer (with a
// depth/stencil buffer when asked, never relied on). Between begin() and
// end() everything drawn lands in the texture, one world unit per texture
// pixel, origin bottom-left; a node visited there is placed by its own
// transform alone (visitNode). begin/end nest. As a node it shows the
// texture through its sprite child, which (like every framebuffer texture
// shown by a sprite) appears upside down unless flipped. Engine thread only.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/math/Color.h"
#include "engine/render/GL.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"

namespace engine {

class Renderer;

class RenderTexture : public Node {
 public:
  RenderTexture();

  // Null (logged) when the size is not positive or the framebuffer cannot be made.
  static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888,
                               bool depthStencil = false);
  bool initWithSize(int width, int height, PixelFormat format, bool depthStencil);

  // Starts drawing into the texture; false (nothing changes) when already begun.
  bool begin(Renderer& renderer);
  // begin() then a clear to the colour (components 0..1, premultiplied).
  bool beginWithClear(Renderer& renderer, const Color4F& color);
  // Back to the target that was current at begin().
  void end();
  bool isDrawing() const;
  // Clears the texture, also while another target is open.
  void clear(Renderer& renderer, const Color4F& color);
  // Between begin and end: draws `node` with its node-to-parent transform as
  // the root (its ancestors do not count).
  void visitNode(Node& node);

  Sprite* getSprite() const { return sprite_.get(); }
  Texture* getTexture() const { return texture_.get(); }
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  GLuint getFramebuffer() const { return framebuffer_; }

  // The pixels as a new autoreleased image (premultiplied): `topDown` gives
  // image order, otherwise the surface's own bottom-first order.
  Image* newImage(bool topDown = true);
  // Saves the pixels in image order, PNG or JPEG by the extension.
  bool saveToFile(const std::string& path, bool withAlpha = true);
  // Puts an image (of the texture's size, in the surface's own row order, as
  // newImage(false) gives it) back into the texture.
  bool restoreImage(const Image& image);

 protected:
  ~RenderTexture() override;

 private:
  RefPtr<Texture> texture_;
  RefPtr<Sprite> sprite_;
  GLuint framebuffer_ = 0;
  GLuint depthStencil_ = 0;
  int width_ = 0;
  int height_ = 0;
  Renderer* renderer_ = nullptr;  // the renderer of the last begin
};

}  // namespace engine
