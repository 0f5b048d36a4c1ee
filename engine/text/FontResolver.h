// Maps the font names labels are given to font files: a name ending in
// ".ttf" is a font file (an asset or an absolute path); any other name
// ("Arial", "Aharoni", a layout editor's font) is a registered name, else
// the asset "fonts/<name>.ttf" when the asset pack has it, else the default
// font, a sans whose metrics match Arial's. Engine thread only.
#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class FontResolver {
 public:
  // The asset the game ships as its default font, and the same face where
  // the desktop system keeps it (used when the asset pack lacks it).
  static constexpr const char* DEFAULT_FONT_ASSET = "fonts/Arial.ttf";
  static constexpr const char* SYSTEM_FALLBACK_FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

  static FontResolver& shared();

  // The file to open for `fontName` (see above). A missing ".ttf" file is
  // logged once and replaced by the default.
  std::string fontFileFor(const std::string& fontName);

  // Lets `fontName` stand for `file` (an asset or absolute path).
  void registerFont(const std::string& fontName, const std::string& file);
  // Replaces the default font file.
  void setDefaultFontFile(const std::string& file) { defaultFile_ = file; }
  // The default file: the one set, else the shipped asset, else the system copy.
  std::string defaultFontFile() const;

 private:
  std::string defaultFile_;
  std::unordered_map<std::string, std::string> registered_;
  std::unordered_map<std::string, bool> missingLogged_;
};

}  // namespace engine
