/*
 * Walks each laid-out line with a fractional pen and adds every rendered glyph's coverage into one
 * output bitmap. The block of lines is placed vertically once, each line horizontally on its own,
 * and blitGlyph() clips pixel by pixel. The line ranges index into the same text they were laid
 * out from.
 */
#include "engine/text/TextRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Adds a glyph's coverage at (x0, y0) (top-left, y down), saturating where
// glyphs overlap.
void blitGlyph(const GlyphBitmap& glyph, int x0, int y0, TextBitmap& out) {
  for (int row = 0; row < glyph.rows; ++row) {
    const int y = y0 + row;
    if (y < 0 || y >= out.height) continue;
    const uint8_t* src = glyph.coverage + static_cast<ptrdiff_t>(row) * glyph.pitch;
    for (int col = 0; col < glyph.width; ++col) {
      const int x = x0 + col;
      if (x < 0 || x >= out.width || src[col] == 0) continue;
      uint8_t* px = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
      const uint8_t value = static_cast<uint8_t>(std::min(255, px[3] + src[col]));
      px[0] = px[1] = px[2] = px[3] = value;
    }
  }
}

}  // namespace

void rasterizeText(const std::vector<char32_t>& text, const std::vector<TextLine>& lines, const FontFace& face,
                   const TextPlacement& placement, TextBitmap& out) {
  out.width = std::max(0, static_cast<int>(std::ceil(placement.box.width)));
  out.height = std::max(0, static_cast<int>(std::ceil(placement.box.height)));
  // Clears whatever an earlier call left in the bitmap, since glyphs are added to it rather than
  // written over it.
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  if (out.width == 0 || out.height == 0) return;

  const float lineHeight = face.lineHeight();
  const float blockHeight = static_cast<float>(lines.size()) * lineHeight;
  const float blockTop = alignBlockY(placement.vAlignment, placement.box.height, blockHeight);
  for (size_t li = 0; li < lines.size(); ++li) {
    const TextLine& line = lines[li];
    // With blockTop 0, line height 20 and ascender 15, the second line's baseline is at y = 35.
    const float baseline = blockTop + static_cast<float>(li) * lineHeight + face.ascender();
    float pen = alignLineX(placement.hAlignment, placement.box.width, line.width);
    for (size_t i = line.begin; i < line.end; ++i) {
      // The first glyph of a line has no left neighbour: text[i - 1] would belong to the previous
      // line, or lie before the text.
      if (i > line.begin) pen += face.kerning(text[i - 1], text[i]);
      const CachedGlyph& glyph = face.glyph(text[i]);
      if (glyph.rendered) {
        // Only the drawing position is rounded, so errors don't add up: advances of 5.4 draw at 0,
        // 5 and 11.
        blitGlyph(glyph.bitmap(), static_cast<int>(std::lround(pen)) + glyph.left,
                  static_cast<int>(std::lround(baseline)) - glyph.top, out);
      }
      pen += glyph.advance;
    }
  }
}

}  // namespace engine
