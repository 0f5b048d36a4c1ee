// A bitmap font read from the text form of the .fnt description: line
// height, base line, page picture names, glyph rectangles on the pages and
// kerning pairs. It measures text for line layout. A plain value; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/TextMetrics.h"

namespace engine {

struct BitmapGlyph {
  float x = 0, y = 0, width = 0, height = 0;  // on the page, pixels from its top-left
  float xOffset = 0, yOffset = 0;              // from the pen and the line's top
  float xAdvance = 0;
  int page = 0;
};

class BitmapFontData : public TextMetrics {
 public:
  // Parses a .fnt text description; on failure returns false and says why
  // in `error` (the caller logs it with the file name).
  bool parse(std::string_view description, std::string& error);

  float advance(char32_t cp) const override;
  float kerning(char32_t left, char32_t right) const override;
  float lineHeight() const override { return lineHeight_; }
  float base() const { return base_; }
  // The size the glyph rectangles refer to (the page picture's size).
  float pageWidth() const { return scaleW_; }
  float pageHeight() const { return scaleH_; }
  // Page picture file names, by page id, relative to the .fnt file's folder.
  const std::vector<std::string>& pages() const { return pages_; }
  // The glyph of `cp`, or null when the font has none.
  const BitmapGlyph* glyph(char32_t cp) const;

 private:
  static uint64_t pairKey(char32_t left, char32_t right) { return (uint64_t{left} << 32) | right; }

  float lineHeight_ = 0;
  float base_ = 0;
  float scaleW_ = 0;
  float scaleH_ = 0;
  std::vector<std::string> pages_;
  std::unordered_map<char32_t, BitmapGlyph> glyphs_;
  std::unordered_map<uint64_t, float> kerning_;
};

}  // namespace engine
