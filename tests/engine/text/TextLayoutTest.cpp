/*
 * Tests line breaking, block measurement, box sizing and alignment with made-up font metrics, so
 * every expected number can be worked out by hand. breakLines turns code points into lines, each a
 * range of the text plus a width, and measureLines turns those lines into a block size. The box
 * and alignment helpers are plain arithmetic and are called directly.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Every code point 10 wide, a space 5, lines 20 high; "AV" kerns by -2.
class FixedMetrics : public TextMetrics {
 public:
  float advance(char32_t cp) const override { return cp == U' ' ? 5.f : 10.f; }
  float kerning(char32_t left, char32_t right) const override { return left == U'A' && right == U'V' ? -2.f : 0.f; }
  float lineHeight() const override { return 20.f; }
};

// Each char becomes one code point, which holds for ASCII input only.
std::vector<char32_t> codePoints(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

// Cuts out each line's text; end is one past its last character, so an empty line has begin equal
// to end.
std::vector<std::string> lineTexts(const std::vector<char32_t>& text, const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& line : lines) out.emplace_back(text.begin() + line.begin, text.begin() + line.end);
  return out;
}

// A maxWidth of 0 means no wrapping. The entries of widths match those of lines one to one.
struct BreakCase {
  const char* name;
  std::string text;
  float maxWidth;
  std::vector<std::string> lines;
  std::vector<float> widths;
};

TEST(TextLayout, BreaksLinesAtNewlinesSpacesAndInsideLongWords) {
  const FixedMetrics metrics;
  // "ab cd" is 20 + 5 + 20 = 45 wide: it fits in 45 but breaks in 30, and the space at the break
  // counts in neither width. A limit of 25 holds two letters of 10. In "AVA" only the first pair
  // kerns, so 30 - 2 = 28.
  const std::vector<BreakCase> cases = {
      {"no wrap", "ab cd", 0, {"ab cd"}, {45}},
      {"newline", "ab\ncd", 0, {"ab", "cd"}, {20, 20}},
      {"empty line kept", "a\n\nb", 0, {"a", "", "b"}, {10, 0, 10}},
      {"trailing newline", "a\n", 0, {"a", ""}, {10, 0}},
      {"wrap at space", "ab cd", 30, {"ab", "cd"}, {20, 20}},
      {"fits exactly", "ab cd", 45, {"ab cd"}, {45}},
      {"several words per line", "ab cd ef gh", 50, {"ab cd", "ef gh"}, {45, 45}},
      {"spaces after a break are dropped", "ab   cd", 30, {"ab", "cd"}, {20, 20}},
      {"long word split", "abcdef", 25, {"ab", "cd", "ef"}, {20, 20, 20}},
      {"glyph wider than the box still advances", "ab", 5, {"a", "b"}, {10, 10}},
      {"kerning counts", "AVA", 0, {"AVA"}, {28}},
      {"wrap then newline", "ab cd\nef", 30, {"ab", "cd", "ef"}, {20, 20, 20}},
  };
  // The same vector serves all cases, so breakLines must replace what the last one left.
  std::vector<TextLine> lines;
  for (const BreakCase& c : cases) {
    const auto text = codePoints(c.text);
    breakLines(text, metrics, c.maxWidth, lines);
    EXPECT_EQ(lineTexts(text, lines), c.lines) << c.name;
    std::vector<float> widths;
    for (const TextLine& line : lines) widths.push_back(line.width);
    EXPECT_EQ(widths, c.widths) << c.name;
  }
}

TEST(TextLayout, EmptyTextHasNoLinesAndNoSize) {
  const FixedMetrics metrics;
  // Starts with a stale line, to show that empty text clears it.
  std::vector<TextLine> lines = {{0, 1, 3}};
  breakLines({}, metrics, 100, lines);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(measureLines(lines, metrics), Size(0, 0));
}

TEST(TextLayout, BlockSizeIsWidestLineByLineCount) {
  const FixedMetrics metrics;
  const auto text = codePoints("abc\na\nab");
  std::vector<TextLine> lines;
  breakLines(text, metrics, 0, lines);
  // The widest line, "abc", is 30, and three lines of 20 make 60.
  EXPECT_EQ(measureLines(lines, metrics), Size(30, 60));
}

TEST(TextLayout, BoxTakesDimensionsWhereGiven) {
  const Size text(40, 20);
  EXPECT_EQ(labelBoxSize({0, 0}, text), Size(40, 20));
  EXPECT_EQ(labelBoxSize({100, 50}, text), Size(100, 50));
  // Each side is decided separately: a 0 takes the text's size on that side only.
  EXPECT_EQ(labelBoxSize({100, 0}, text), Size(100, 20));
  EXPECT_EQ(labelBoxSize({0, 50}, text), Size(40, 50));
}

TEST(TextLayout, AlignmentOffsets) {
  EXPECT_EQ(alignLineX(TextHAlignment::LEFT, 100, 40), 0);
  // Half of the spare 100 - 40 goes on the left; RIGHT puts all 60 there.
  EXPECT_EQ(alignLineX(TextHAlignment::CENTER, 100, 40), 30);
  EXPECT_EQ(alignLineX(TextHAlignment::RIGHT, 100, 40), 60);
  // The offset is measured down from the top of the box, so BOTTOM gets the whole spare 80.
  EXPECT_EQ(alignBlockY(TextVAlignment::TOP, 100, 20), 0);
  EXPECT_EQ(alignBlockY(TextVAlignment::CENTER, 100, 20), 40);
  EXPECT_EQ(alignBlockY(TextVAlignment::BOTTOM, 100, 20), 80);
}

}  // namespace
}  // namespace engine
