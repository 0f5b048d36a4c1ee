/*
 * Feeds BitmapFontData the text of font descriptions and checks what its accessors then report.
 * One test parses a well-formed description and reads back line metrics, page names, glyph boxes,
 * advances and kerning. The other runs a table of unusable descriptions, each of which must make
 * parse return false and leave a message in the error string.
 */
#include "engine/text/BitmapFontData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The first line ends in \r\n and the others in \n, the first char line has runs of spaces, and
// the second page name contains a space, so the parser has to cope with all three.
constexpr const char* FONT =
    "info face=\"Score Digits\" size=32 bold=0 italic=0 charset=\"\" unicode=1\r\n"
    "common lineHeight=36 base=29 scaleW=128 scaleH=64 pages=2 packed=0\n"
    "page id=0 file=\"score_0.png\"\n"
    "page id=1 file=\"score 1.png\"\n"
    "chars count=3\n"
    "char id=48   x=2  y=3  width=18 height=26 xoffset=1 yoffset=4 xadvance=20 page=0 chnl=15\n"
    "char id=49 x=22 y=3 width=10 height=26 xoffset=-1 yoffset=4 xadvance=12 page=1 chnl=15\n"
    "char id=233 x=40 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=9 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=48 second=49 amount=-3\n";

TEST(BitmapFontData, ReadsCommonPagesGlyphsAndKerning) {
  BitmapFontData font;
  std::string error;
  ASSERT_TRUE(font.parse(FONT, error)) << error;
  EXPECT_EQ(font.lineHeight(), 36);
  EXPECT_EQ(font.base(), 29);
  EXPECT_EQ(font.pageWidth(), 128);
  EXPECT_EQ(font.pageHeight(), 64);
  EXPECT_EQ(font.pages(), (std::vector<std::string>{"score_0.png", "score 1.png"}));

  const BitmapGlyph* one = font.glyph(U'1');
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->x, 22);
  EXPECT_EQ(one->width, 10);
  EXPECT_EQ(one->xOffset, -1);
  EXPECT_EQ(one->yOffset, 4);
  EXPECT_EQ(one->page, 1);
  // 0xE9 is 233, the id of the third char line.
  EXPECT_NE(font.glyph(0xE9), nullptr);

  EXPECT_EQ(font.advance(U'0'), 20);
  EXPECT_EQ(font.advance(U'7'), 0);  // no glyph: takes no room
  EXPECT_EQ(font.glyph(U'7'), nullptr);
  EXPECT_EQ(font.kerning(U'0', U'1'), -3);
  // Kerning belongs to an ordered pair: first=48 second=49 gives -3 for "01" and leaves "10" at 0.
  EXPECT_EQ(font.kerning(U'1', U'0'), 0);
}

TEST(BitmapFontData, RejectsDescriptionsItCannotDraw) {
  struct Case {
    const char* name;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"not a font", "\x89PNG\r\n\x1a\n binary"},
      {"no common", "page id=0 file=\"a.png\"\n"},
      {"no page", "common lineHeight=10 base=8\n"},
      {"common without base", "common lineHeight=10\npage id=0 file=\"a.png\"\n"},
      {"glyph on a missing page",
       "common lineHeight=10 base=8\npage id=0 file=\"a.png\"\n"
       "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=3\n"},
      {"malformed char", "common lineHeight=10 base=8\npage id=0 file=\"a.png\"\nchar id=65 x=zero\n"},
  };
  for (const Case& c : cases) {
    // Font and error are new for each case, so a message left by an earlier case cannot satisfy
    // the check below.
    BitmapFontData font;
    std::string error;
    EXPECT_FALSE(font.parse(c.text, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

}  // namespace
}  // namespace engine
