/*
 * Breaks text into lines in one forward pass and computes the offsets that align them in a box.
 * Lines are index ranges into the caller's code points, so they hold only while that text is
 * unchanged. Widths come from the metrics passed in, which must stay at the same size from
 * breaking to measuring.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

constexpr size_t NONE = static_cast<size_t>(-1);

void pushLine(const std::vector<char32_t>& text, size_t begin, size_t end, const TextMetrics& metrics,
              std::vector<TextLine>& lines) {
  while (end > begin && text[end - 1] == U' ') --end;
  // The width is measured afresh because the caller's running total may include trimmed spaces or
  // part of a word that moves to the next line.
  lines.push_back({begin, end, measureRun(text, begin, end, metrics)});
}

}  // namespace

float measureRun(const std::vector<char32_t>& text, size_t begin, size_t end, const TextMetrics& metrics) {
  float width = 0;
  for (size_t i = begin; i < end; ++i) {
    width += metrics.advance(text[i]);
    if (i > begin) width += metrics.kerning(text[i - 1], text[i]);
  }
  return width;
}

void breakLines(const std::vector<char32_t>& text, const TextMetrics& metrics, float maxWidth,
                std::vector<TextLine>& lines) {
  lines.clear();
  if (text.empty()) return;
  size_t lineStart = 0;
  size_t lastSpace = NONE;
  float width = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = text[i];
    if (cp == U'\n') {
      pushLine(text, lineStart, i, metrics, lines);
      lineStart = ++i;
      lastSpace = NONE;
      width = 0;
      continue;
    }
    float step = metrics.advance(cp);
    if (i > lineStart) step += metrics.kerning(text[i - 1], cp);
    // A space never overflows, since trailing spaces are trimmed. With 10-point glyphs, no kerning
    // and a limit of 50, "ab cd ef" reaches 60 at its second space and breaks only at "e", giving
    // "ab cd" and "ef". Requiring i > lineStart gives each line at least one glyph however narrow
    // the limit, so the loop moves forward.
    const bool overflows = maxWidth > 0 && cp != U' ' && i > lineStart && width + step > maxWidth;
    if (overflows) {
      // Break after the last space of the line, or inside the word when the
      // line holds nothing but this word; the next line starts without spaces.
      const size_t breakAt = lastSpace != NONE ? lastSpace : i;
      pushLine(text, lineStart, breakAt, metrics, lines);
      lineStart = breakAt;
      while (lineStart < text.size() && text[lineStart] == U' ') ++lineStart;
      // Scanning goes back to the start of the new line, so the part of a word already passed is
      // counted again from zero.
      i = lineStart;
      lastSpace = NONE;
      width = 0;
      continue;
    }
    width += step;
    if (cp == U' ') lastSpace = i;
    ++i;
  }
  // Runs even when nothing is left, so "a\n" gives two lines, the second empty.
  pushLine(text, lineStart, text.size(), metrics, lines);
}

Size measureLines(const std::vector<TextLine>& lines, const TextMetrics& metrics) {
  float widest = 0;
  for (const TextLine& line : lines) widest = std::max(widest, line.width);
  return {widest, static_cast<float>(lines.size()) * metrics.lineHeight()};
}

Size labelBoxSize(Size dimensions, Size textSize) {
  return {dimensions.width > 0 ? dimensions.width : textSize.width,
          dimensions.height > 0 ? dimensions.height : textSize.height};
}

float alignLineX(TextHAlignment alignment, float boxWidth, float lineWidth) {
  switch (alignment) {
    case TextHAlignment::LEFT: return 0;
    // A line wider than the box gets a negative offset and sticks out equally on both sides: 120
    // in a box of 100 starts at -10.
    case TextHAlignment::CENTER: return (boxWidth - lineWidth) * 0.5f;
    case TextHAlignment::RIGHT: return boxWidth - lineWidth;
  }
  return 0;
}

float alignBlockY(TextVAlignment alignment, float boxHeight, float blockHeight) {
  switch (alignment) {
    case TextVAlignment::TOP: return 0;
    case TextVAlignment::CENTER: return (boxHeight - blockHeight) * 0.5f;
    // A block taller than the box gets a negative offset here, so its first lines start above the
    // box's top.
    case TextVAlignment::BOTTOM: return boxHeight - blockHeight;
  }
  return 0;
}

}  // namespace engine
