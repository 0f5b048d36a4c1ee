// Line breaking and alignment for labels: splits code points into lines at
// newlines and, given a width, at spaces (or inside a word too long for a
// line), and computes where each line and the block sit in a label's box.
// Plain computation on caller-owned buffers; any thread.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextMetrics.h"

namespace engine {

// Code points [begin, end) of the text form one line, `width` points wide
// (trailing spaces and the newline excluded).
struct TextLine {
  size_t begin = 0;
  size_t end = 0;
  float width = 0;
};

// Replaces `lines` with the lines of `text`. `maxWidth` <= 0 means no
// wrapping. Empty text gives no lines.
void breakLines(const std::vector<char32_t>& text, const TextMetrics& metrics, float maxWidth,
                std::vector<TextLine>& lines);

// Width of code points [begin, end) including kerning between them.
float measureRun(const std::vector<char32_t>& text, size_t begin, size_t end, const TextMetrics& metrics);

// Size of the laid-out block: the widest line by the number of lines times the line height.
Size measureLines(const std::vector<TextLine>& lines, const TextMetrics& metrics);

// The size of a label's box: `dimensions` where given (a zero height takes
// the text's height, a zero width the text's width), else the text's size.
Size labelBoxSize(Size dimensions, Size textSize);

// Offset of a line's left edge from the box's left edge.
float alignLineX(TextHAlignment alignment, float boxWidth, float lineWidth);
// Offset of the block's top edge below the box's top edge.
float alignBlockY(TextVAlignment alignment, float boxHeight, float blockHeight);

}  // namespace engine
