// KQUtils: the last screenshot — captured from a node, a file or a render
// texture — and saving it to a file or to the photo album.
#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/image/Image.h"
#include "engine/platform/BridgeActions.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/texture/TextureCache.h"
#include "toolkit/KQGraphics.h"
#include "toolkit/KQUtils.h"

// True only while captureScreen draws the node into its render texture, so drawing code can tell a
// capture from a normal frame.
bool KQUtils::s_isCaptureScreen = false;

namespace {

constexpr const char* kLogTag = "KQUtils";

// The last screenshot is held either as this image or as the file name below, not both: each
// capture path calls releaseLastScreenShot, which clears the two, before it sets its own.
engine::RefPtr<engine::Image> s_lastImage;
std::string s_lastFile;

// Every save writes a straight-alpha copy when asked, so saving one shot
// twice writes the same pixels twice.
bool saveImage(const engine::Image& image, const std::string& path, bool asJpeg, bool unblend) {
  engine::RefPtr<engine::Image> copy =
      engine::Image::createWithRGBA(image.getWidth(), image.getHeight(), image.getData(), image.isPremultiplied());
  if (!copy) return false;
  if (unblend) KQGraphics::unblendAlpha(*copy);
  return copy->saveToFile(path, !asJpeg);
}

std::string localTimeStamp() {
  const engine::LocalDateTime t = engine::clock().localDateTime();
  char text[32];
  // Zero padding gives each field a fixed width, so month 3 becomes 03 and the names sort by time.
  std::snprintf(text, sizeof(text), "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

}  // namespace

engine::Texture* KQUtils::captureScreen(engine::Node* node, bool scaleToScreen) {
  // The empty rect has no width, which the overload below takes as a request for the whole visible
  // area.
  return captureScreen(node, engine::Rect(), scaleToScreen);
}

engine::Texture* KQUtils::captureScreen(engine::Node* node, engine::Rect rect, bool scaleToScreen) {
  engine::Director& director = engine::Director::shared();
  engine::Renderer* renderer = director.getRenderer();
  // Checked before anything is changed, so a failed call leaves both the node and the last
  // screenshot as they were.
  if (!node || !renderer) {
    engine::logWarning(kLogTag, "%s: %s", "captureScreen", "nothing to draw with");
    return nullptr;
  }
  if (rect.size.width == 0) rect = engine::Rect(director.getVisibleOrigin(), director.getVisibleSize());

  // The node itself is moved and scaled for the drawing, so its transform is remembered here and
  // put back afterwards.
  const float scaleX = node->getScaleX(), scaleY = node->getScaleY();
  const engine::Vec2 position = node->getPosition();
  const engine::Vec2 anchor = node->getAnchorPoint();
  if (scaleToScreen) {
    const float sx = director.getScaleX(), sy = director.getScaleY();
    // The rect is a by-value parameter, so the caller's copy stays unscaled. With both factors 2,
    // an area of 100 by 50 at origin (10, 20) gives a 200 by 100 texture, and the node moves back
    // by 20 and 40.
    rect.size.width *= sx;
    rect.size.height *= sy;
    node->setScale(scaleX * sx, scaleY * sy);
    node->setAnchorPoint({0, 0});
    node->setPosition(position.x - sx * rect.origin.x, position.y - sy * rect.origin.y);
  } else {
    // Without scaling, moving the node back by the origin brings the corner of the wanted area to
    // the texture's corner.
    node->setPosition(position - rect.origin);
  }

  engine::RenderTexture* target = nullptr;
  const int width = static_cast<int>(rect.size.width), height = static_cast<int>(rect.size.height);
  // The casts cut fractions, so a side below one pixel counts as 0 and no texture is created.
  if (width > 0 && height > 0) target = engine::RenderTexture::create(width, height, engine::PixelFormat::RGBA8888, true);
  if (target && target->beginWithClear(*renderer, {0, 0, 0, 0})) {
    s_isCaptureScreen = true;
    target->visitNode(*node);
    s_isCaptureScreen = false;
    target->end();
  }
  // Restored ahead of both returns below, so the scene keeps its layout even when no texture could
  // be made.
  node->setAnchorPoint(anchor);
  node->setPosition(position);
  node->setScale(scaleX, scaleY);
  if (!target) {
    engine::logWarning(kLogTag, "%s: %s", "captureScreen", "empty area, the last screenshot is kept");
    return nullptr;
  }
  return captureScreenFromRender(target);
}

engine::Texture* KQUtils::captureScreenFromFile(const std::string& file) {
  // Dropping the old shot first also removes its textures from the cache, including that of the
  // same file if it is captured twice in a row.
  releaseLastScreenShot();
  s_lastFile = file;
  return engine::TextureCache::shared().addImage(file);
}

engine::Texture* KQUtils::captureScreenFromRender(engine::RenderTexture* renderTexture) {
  if (!renderTexture) return nullptr;
  // The old texture sits under the same fixed key, so it has to go before the new one is added. If
  // reading the image back fails after this point, no last screenshot is left.
  releaseLastScreenShot();
  s_lastImage = renderTexture->newImage(true);
  if (!s_lastImage) return nullptr;
  return engine::TextureCache::shared().addImage(*s_lastImage, SCREENSHOT_TEXTURE_KEY);
}

engine::Texture* KQUtils::getLastScreenShotTexture() {
  engine::TextureCache& cache = engine::TextureCache::shared();
  // A captured image is looked up under the fixed key, a file by its own name; with neither there
  // is no screenshot and the result is null.
  if (s_lastImage) return cache.textureForKey(SCREENSHOT_TEXTURE_KEY);
  if (!s_lastFile.empty()) return cache.addImage(s_lastFile);
  return nullptr;
}

// Null after captureScreenFromFile, which remembers only the name. The pointer is borrowed: the
// next capture or release drops the reference held here.
engine::Image* KQUtils::getLastScreenShotImage() { return s_lastImage.get(); }

void KQUtils::releaseLastScreenShot() {
  engine::TextureCache& cache = engine::TextureCache::shared();
  s_lastImage = nullptr;
  cache.removeTextureForKey(SCREENSHOT_TEXTURE_KEY);
  // The name is needed to find the cache entry, so it is cleared only afterwards.
  if (!s_lastFile.empty()) cache.removeTextureForKey(s_lastFile);
  s_lastFile.clear();
}

bool KQUtils::saveLastScreenShot(const std::string& path, bool asJpeg, bool unblend) {
  // Only this path uses unblend; a shot remembered as a file is re-encoded or copied below.
  if (s_lastImage) return saveImage(*s_lastImage, path, asJpeg, unblend);
  if (s_lastFile.empty()) return false;
  // A PNG wanted as JPEG must be decoded and encoded again, since copying its bytes would only
  // change the extension.
  if (asJpeg && endWith(s_lastFile, ".png")) {
    engine::RefPtr<engine::Image> picture = engine::Image::createWithFile(s_lastFile);
    return picture && picture->saveToFile(path, false);
  }
  // The remembered name is resolved to a full path first; an empty result means that the file was
  // not found, and the save fails.
  const std::string source = engine::FileUtils::shared().fullPathForFilename(s_lastFile);
  return !source.empty() && copyFile(source, path);
}

std::string KQUtils::saveLastScreenShot(bool asJpeg, bool unblend) {
  const std::string folder = getTemporaryFolderPath();
  if (folder.empty()) {
    engine::logWarning(kLogTag, "%s: %s", "saveLastScreenShot", "no temporary folder");
    return {};
  }
  const std::string path = joinPath(folder, std::string("screenshot") + (asJpeg ? ".jpg" : ".png"));
  // The path doubles as the success sign: callers get an empty string when the save fails. The
  // name is fixed, so later saves in the same format go to the same path.
  return saveLastScreenShot(path, asJpeg, unblend) ? path : std::string();
}

bool KQUtils::saveLastScreenShotToSystemAlbum(const std::string& albumName, bool asJpeg, bool unblend) {
  const std::string folder = callaction_retstr(engine::bridge::ALBUM_FOLDER, albumName.c_str());
  if (folder.empty()) {
    engine::logWarning(kLogTag, "%s: %s", "saveLastScreenShotToSystemAlbum", "no album folder");
    return false;
  }
  const std::string path = joinPath(folder, albumName + localTimeStamp() + (asJpeg ? ".jpg" : ".png"));
  if (!saveLastScreenShot(path, asJpeg, unblend)) return false;
  // The companion part hears of the picture only once the file has been written, and the notice
  // follows last.
  callaction_void(engine::bridge::PICTURE_SAVED, path);
  callaction_void(engine::bridge::SAVED_NOTICE, "");
  return true;
}
