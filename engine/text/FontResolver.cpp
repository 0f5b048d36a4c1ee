/*
 * Turns a label's font name into the path of a font file by trying sources in a fixed order,
 * ending at the default font. Names ending in ".ttf" are taken as files and do not consult the
 * registered names. The result is a path only; opening it is left to the caller.
 */
#include "engine/text/FontResolver.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {

bool isFontFileName(const std::string& name) {
  static constexpr std::string_view SUFFIX = ".ttf";
  // A bare ".ttf" has no name before the suffix and is treated as a font name.
  if (name.size() <= SUFFIX.size()) return false;
  return std::equal(SUFFIX.begin(), SUFFIX.end(), name.end() - SUFFIX.size(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

FontResolver& FontResolver::shared() {
  static FontResolver resolver;
  return resolver;
}

std::string FontResolver::fontFileFor(const std::string& fontName) {
  if (isFontFileName(fontName)) {
    if (FileUtils::shared().isFileExist(fontName)) return fontName;
    // Indexing inserts false for a new name, so the first miss logs and later ones stay quiet.
    if (!missingLogged_[fontName]) {
      missingLogged_[fontName] = true;
      logWarning("Font", "font file \"%s\" not found; using the default font", fontName.c_str());
    }
    return defaultFontFile();
  }
  const auto it = registered_.find(fontName);
  if (it != registered_.end()) return it->second;
  const std::string shipped = "fonts/" + fontName + ".ttf";
  if (!fontName.empty() && FileUtils::shared().isFileExist(shipped)) return shipped;
  return defaultFontFile();
}

void FontResolver::registerFont(const std::string& fontName, const std::string& file) {
  registered_[fontName] = file;
}

std::string FontResolver::defaultFontFile() const {
  if (!defaultFile_.empty()) return defaultFile_;
  if (FileUtils::shared().isFileExist(DEFAULT_FONT_ASSET)) return DEFAULT_FONT_ASSET;
  // Returned without an existence check, as there is nothing further to fall back to.
  return SYSTEM_FALLBACK_FONT;
}

}  // namespace engine
