// Parsed bitmap-font descriptions by file, so each .fnt file is read once.
// It keeps only the descriptions; the page pictures belong to the texture
// cache and are held by the labels that show them. Engine thread only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/text/BitmapFontData.h"

namespace engine {

class BitmapFontCache {
 public:
  static BitmapFontCache& shared();
  // The description in `fntFile` (asset or absolute path), or null with a
  // log line naming the file when it is missing or malformed.
  const BitmapFontData* font(const std::string& fntFile);
  void clear() { fonts_.clear(); }

 private:
  std::unordered_map<std::string, std::unique_ptr<BitmapFontData>> fonts_;
};

}  // namespace engine
