/*
 * Renders text from a real font into TextBitmap memory and checks where the ink lands, without any
 * GL. The fixture's render method decodes, breaks and rasterizes in turn, and inkBounds reduces
 * the bitmap to a box that the tests compare with loose margins. The last test covers
 * FontFaceCache with files it cannot open as fonts.
 */
#include "engine/text/TextRasterizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Installed with the project's packages (fonts-liberation2).
constexpr const char* SANS = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// Starts inverted so that the first inked pixel sets every side; maxX stays at -1 when there is
// none.
struct InkBounds {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  bool empty() const { return maxX < 0; }
};

// Rows count down from the top of the bitmap, so a larger y is lower in the text.
InkBounds inkBounds(const TextBitmap& bitmap) {
  InkBounds b;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      // Pixels under about half coverage are skipped, which keeps faint smoothed edges out of the
      // box.
      if (bitmap.coverageAt(x, y) < 128) continue;
      b.minX = std::min(b.minX, x);
      b.maxX = std::max(b.maxX, x);
      b.minY = std::min(b.minY, y);
      b.maxY = std::max(b.maxY, y);
    }
  }
  return b;
}

class TextRasterizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    face_ = FontFaceCache::shared().face(SANS);
    ASSERT_NE(face_, nullptr);
    // The face is shared and keeps its last size, and one test changes it to 40, so the size is
    // set before each test.
    ASSERT_TRUE(face_->setPixelSize(20));
  }

  // wrapWidth is separate from the placement's box, so text can be wrapped more narrowly than the
  // box or, with 0, run past it. text_ and lines_ keep the values of the latest call.
  TextBitmap render(const std::string& utf8, TextPlacement placement, float wrapWidth = 0) {
    decodeUtf8(utf8, text_);
    breakLines(text_, *face_, wrapWidth, lines_);
    TextBitmap bitmap;
    rasterizeText(text_, lines_, *face_, placement, bitmap);
    return bitmap;
  }

  FontFace* face_ = nullptr;
  std::vector<char32_t> text_;
  std::vector<TextLine> lines_;
};

TEST_F(TextRasterizerTest, FaceMeasuresAtItsPixelSize) {
  EXPECT_GT(face_->advance(U'W'), face_->advance(U'i'));
  EXPECT_NEAR(face_->lineHeight(), 23, 1.5);  // Liberation Sans: 1.15 em
  EXPECT_GT(face_->ascender(), 15);
  EXPECT_LT(face_->ascender(), face_->lineHeight());
  ASSERT_TRUE(face_->setPixelSize(40));
  // Twice the size gives twice the line height: 40 * 1.15 = 46.
  EXPECT_NEAR(face_->lineHeight(), 46, 2);
}

TEST_F(TextRasterizerTest, GlyphsLandInsideTheBoxAsWhitePremultipliedPixels) {
  const TextBitmap bitmap = render("Hi", {{60, 30}, TextHAlignment::LEFT, TextVAlignment::TOP});
  ASSERT_EQ(bitmap.width, 60);
  ASSERT_EQ(bitmap.height, 30);
  const InkBounds ink = inkBounds(bitmap);
  ASSERT_FALSE(ink.empty());
  EXPECT_LE(ink.minX, 3);
  EXPECT_LE(ink.minY, 6);
  EXPECT_LT(ink.maxX, 25);
  for (size_t i = 0; i < bitmap.rgba.size(); i += 4) {
    const uint8_t* px = &bitmap.rgba[i];
    // White multiplied by its alpha has each colour channel equal to alpha, so one comparison per
    // channel covers clear, partial and solid pixels.
    ASSERT_TRUE(px[0] == px[3] && px[1] == px[3] && px[2] == px[3]) << "pixel " << i / 4;
  }
}

TEST_F(TextRasterizerTest, AlignmentMovesTheInk) {
  const Size box(120, 80);
  const InkBounds left = inkBounds(render("Ab", {box, TextHAlignment::LEFT, TextVAlignment::TOP}));
  const InkBounds centre = inkBounds(render("Ab", {box, TextHAlignment::CENTER, TextVAlignment::CENTER}));
  const InkBounds right = inkBounds(render("Ab", {box, TextHAlignment::RIGHT, TextVAlignment::BOTTOM}));
  ASSERT_FALSE(left.empty());
  const int inkWidth = left.maxX - left.minX;
  // The ink's left edge plus half its width is its middle, which should be near 60 in a box 120
  // wide.
  EXPECT_NEAR(centre.minX + inkWidth / 2.0, 60, 3);
  // The last column of a box 120 wide is 119.
  EXPECT_NEAR(right.maxX, 119, 3);
  EXPECT_LT(left.minY, centre.minY);
  EXPECT_LT(centre.minY, right.minY);
  EXPECT_GE(right.maxY, 70);
}

TEST_F(TextRasterizerTest, WrappedLinesStackDownwards) {
  const TextBitmap oneLine = render("ab ab", {{200, 60}, TextHAlignment::LEFT, TextVAlignment::TOP});
  // The box is the same as above, so wrapping at 30 is the only difference between the two
  // bitmaps.
  const TextBitmap twoLines = render("ab ab", {{200, 60}, TextHAlignment::LEFT, TextVAlignment::TOP}, 30);
  // lines_ describes the second render, the latest one.
  ASSERT_EQ(lines_.size(), 2u);
  // The second line sits about 23 pixels lower, so a margin of 15 tells it from a small shift.
  EXPECT_GT(inkBounds(twoLines).maxY, inkBounds(oneLine).maxY + 15);
  EXPECT_LT(inkBounds(twoLines).maxX, inkBounds(oneLine).maxX - 15);
}

TEST_F(TextRasterizerTest, TextOutsideTheBoxIsClippedNotWrittenPastIt) {
  // Nothing wraps at width 0, so the centred text runs out of the box on both sides.
  const TextBitmap bitmap = render("WWWWWWWW", {{16, 8}, TextHAlignment::CENTER, TextVAlignment::CENTER});
  EXPECT_EQ(bitmap.rgba.size(), 16u * 8u * 4u);
  // The part that falls inside the box is still drawn.
  EXPECT_FALSE(inkBounds(bitmap).empty());
}

TEST(FontFaceCache, MissingOrCorruptFileLogsItsNameOnceAndGivesNull) {
  // A missing file, and a file that is no font (a bitmap font's page picture).
  const std::string paths[] = {"/nonexistent/missing-font.ttf",
                               std::string(VELMORA_TEST_FIXTURES) + "/text/blocks.png"};
  for (const std::string& path : paths) {
    std::vector<std::string> lines;
    setLogHook([&](LogLevel, std::string_view, std::string_view message) { lines.emplace_back(message); });
    EXPECT_EQ(FontFaceCache::shared().face(path), nullptr);
    // The second request must return null without a second log line, so a failed path is reported
    // only once.
    EXPECT_EQ(FontFaceCache::shared().face(path), nullptr);
    setLogHook({});
    ASSERT_EQ(lines.size(), 1u) << path;
    // Only the part after the last slash is looked for, such as "blocks.png".
    EXPECT_NE(lines[0].find(path.substr(path.rfind('/') + 1)), std::string::npos) << lines[0];
  }
}

}  // namespace
}  // namespace engine
