// Renders laid-out lines of a TrueType face into a coverage bitmap the size
// of the label's box, placing lines by the label's alignments. The result is
// white premultiplied RGBA (every channel = coverage), tinted later by the
// label's colour. Engine thread only (uses the shared FreeType faces).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextLayout.h"

namespace engine {

struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes per pixel

  uint8_t coverageAt(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

struct TextPlacement {
  Size box;  // the label's box in points (= pixels)
  TextHAlignment hAlignment = TextHAlignment::LEFT;
  TextVAlignment vAlignment = TextVAlignment::TOP;
};

// `face` must already be set to the label's size. Glyphs outside the box are clipped.
void rasterizeText(const std::vector<char32_t>& text, const std::vector<TextLine>& lines, const FontFace& face,
                   const TextPlacement& placement, TextBitmap& out);

}  // namespace engine
