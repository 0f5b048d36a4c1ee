/*
 * Makes a texture drawable by attaching it to a framebuffer, and shows it through a child sprite.
 * begin remembers the renderer and pushes the framebuffer as its target; drawing goes there until
 * end pops it. Whether a surface is open is not stored but asked of the renderer through
 * isDrawing, and the other drawing methods branch on the answer. The framebuffer is bound and
 * counted through the shared GLStateCache, which creation and destruction must keep in step.
 */
#include "engine/sprite/RenderTexture.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Readback.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr const char* TAG = "RenderTexture";
constexpr GLenum DEPTH24_STENCIL8_OES = 0x88F0;

bool hasExtension(const char* name) {
  // glGetString returns null without a current context, which counts as not having the extension.
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return extensions && std::strstr(extensions, name) != nullptr;
}
}  // namespace

RenderTexture::RenderTexture() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format, bool depthStencil) {
  return createWith<RenderTexture>([&](RenderTexture& rt) { return rt.initWithSize(width, height, format, depthStencil); });
}

bool RenderTexture::initWithSize(int width, int height, PixelFormat format, bool depthStencil) {
  if (width <= 0 || height <= 0) {
    logError(TAG, "cannot make a %dx%d render texture", width, height);
    return false;
  }
  texture_ = Texture::createWithPixels(nullptr, width, height, true, format);
  if (!texture_) return false;
  width_ = width;
  height_ = height;

  GLStateCache& state = GLStateCache::shared();
  glGenFramebuffers(1, &framebuffer_);
  // Counted as soon as the name exists, so the destructor's decrement matches even when a later
  // step of this method fails.
  ++state.stats().liveFramebuffers;
  state.bindFramebuffer(framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getName(), 0);
  if (depthStencil) {
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    // With the packed format one renderbuffer serves as both depth and stencil. Otherwise the
    // surface gets 16-bit depth and no stencil.
    if (hasExtension("GL_OES_packed_depth_stencil")) {
      glRenderbufferStorage(GL_RENDERBUFFER, DEPTH24_STENCIL8_OES, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    } else {
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    }
  }
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    logError(TAG, "the %dx%d framebuffer is incomplete (0x%x)", width, height, status);
    return false;  // the destructor frees what was made
  }
  // A fresh texture holds undefined pixels: start transparent.
  glClearColor(0, 0, 0, 0);
  // glClear obeys the scissor test, so a rectangle left from earlier drawing would keep part of
  // the texture undefined.
  state.setScissor(nullptr);
  glClear(GL_COLOR_BUFFER_BIT);

  sprite_ = Sprite::createWithTexture(texture_.get());
  if (!sprite_) return false;
  setContentSize(texture_->getContentSize());
  // The sprite is anchored at its middle, so on a 200x100 surface it goes to (100, 50).
  sprite_->setPosition(width * 0.5f, height * 0.5f);
  addChild(sprite_.get());
  return true;
}

RenderTexture::~RenderTexture() {
  // An open target is closed first, while the framebuffer still exists; otherwise the renderer
  // would be left with a deleted one.
  if (isDrawing()) end();
  GLStateCache& state = GLStateCache::shared();
  if (framebuffer_) {
    --state.stats().liveFramebuffers;
    // GL may hand out a deleted framebuffer's number again, so the cache has to drop it, or a new
    // framebuffer could pass for one that is already bound.
    state.forgetFramebuffer(framebuffer_);
    glDeleteFramebuffers(1, &framebuffer_);
  }
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
}

bool RenderTexture::isDrawing() const {
  // The order of the tests matters: the renderer may have gone since begin, so isLive comes before
  // the pointer is followed. A non-null renderer_ alone does not mean that drawing is under way.
  return renderer_ && Renderer::isLive(renderer_) && renderer_->isTargetOpen(framebuffer_);
}

bool RenderTexture::begin(Renderer& renderer) {
  if (isDrawing()) {
    logWarning(TAG, "begin while already drawing into this render texture");
    return false;
  }
  renderer_ = &renderer;
  renderer.pushTarget(framebuffer_, width_, height_);
  return true;
}

bool RenderTexture::beginWithClear(Renderer& renderer, const Color4F& color) {
  if (!begin(renderer)) return false;
  renderer.clear(color);
  return true;
}

void RenderTexture::end() {
  if (!isDrawing()) {
    logWarning(TAG, "end without begin");
    renderer_ = nullptr;
    return;
  }
  // Targets nest: ending an outer surface first would close the inner one's
  // target instead and leave this one open.
  if (!renderer_->isCurrentTarget(framebuffer_)) {
    logError(TAG, "end while a render texture begun after this one is still open: end them in reverse order");
  }
  renderer_->popTarget();
  renderer_ = nullptr;
}

void RenderTexture::clear(Renderer& renderer, const Color4F& color) {
  // An open surface is cleared through the renderer it was begun with, and the argument is not
  // used. A closed one is opened just for the clear.
  if (isDrawing()) {
    renderer_->clear(color);
    return;
  }
  if (beginWithClear(renderer, color)) end();
}

void RenderTexture::visitNode(Node& node) {
  if (!isDrawing()) {
    logWarning(TAG, "visitNode outside begin/end draws nothing");
    return;
  }
  node.visit(*renderer_, AffineTransform::identity());
}

Image* RenderTexture::newImage(bool topDown) {
  // Queued drawing must reach the framebuffer before the pixels are read, or the latest draws
  // would be missing from the image.
  if (isDrawing()) renderer_->flush();
  return readFramebuffer(framebuffer_, width_, height_, topDown);
}

bool RenderTexture::saveToFile(const std::string& path, bool withAlpha) {
  // The image is autoreleased, so it is not released here; a failed readback gives null and makes
  // the save return false.
  Image* image = newImage(true);
  return image && image->saveToFile(path, withAlpha);
}

bool RenderTexture::restoreImage(const Image& image) {
  // Drawing queued earlier goes out first, or it would later land on top of the restored pixels.
  if (isDrawing()) renderer_->flush();
  return texture_->replacePixels(image);
}

}  // namespace engine
