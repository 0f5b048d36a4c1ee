/*
 * Reads and parses a font description on its first request and hands out the stored one
 * afterwards. Failures are not stored, so a later request tries the file again.
 */
#include "engine/text/BitmapFontCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

BitmapFontCache& BitmapFontCache::shared() {
  static BitmapFontCache cache;
  return cache;
}

const BitmapFontData* BitmapFontCache::font(const std::string& fntFile) {
  if (const auto it = fonts_.find(fntFile); it != fonts_.end()) return it->second.get();
  std::vector<unsigned char> bytes;
  if (!FileUtils::shared().getFileData(fntFile, bytes)) return nullptr;  // FileUtils names the file
  auto font = std::make_unique<BitmapFontData>();
  std::string error;
  if (!font->parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error)) {
    logError("BitmapFont", "%s: %s", fntFile.c_str(), error.c_str());
    return nullptr;
  }
  // The map owns the description through a pointer, so its address holds while other fonts are
  // added, until clear().
  return fonts_.emplace(fntFile, std::move(font)).first->second.get();
}

}  // namespace engine
