// Pixel access and the scan-line flood fill on small hand-drawn pictures:
// each picture is a list of rows, one character a pixel.
#include "toolkit/KQGraphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"

namespace {

using engine::Color4B;

constexpr Color4B WHITE{255, 255, 255, 255};
constexpr Color4B BLACK{0, 0, 0, 255};
constexpr Color4B GREY{40, 40, 40, 255};  // 120 from black: an anti-aliased outline pixel
constexpr Color4B BLUE{0, 0, 255, 255};
constexpr Color4B FILL{255, 0, 0, 255};

Color4B colorOf(char c) {
  switch (c) {
    case '#': return BLACK;
    case 'g': return GREY;
    case 'b': return BLUE;
    case 'F': return FILL;
    default: return WHITE;
  }
}

// Inverse of colorOf, found by trying each palette character. A colour outside the palette becomes
// '?', so a stray write shows up in the compared picture instead of passing as white.
char charOf(Color4B c) {
  for (char k : std::string("#gbF.")) {
    if (colorOf(k) == c) return k;
  }
  return '?';
}

// The width comes from the first row, so there must be at least one row and all rows must be
// equally long; otherwise the buffer would not match w x h.
engine::RefPtr<engine::Image> picture(const std::vector<std::string>& rows) {
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows[0].size());
  std::vector<uint8_t> rgba;
  for (const std::string& row : rows) {
    for (char c : row) {
      const Color4B k = colorOf(c);
      rgba.insert(rgba.end(), {k.r, k.g, k.b, k.a});
    }
  }
  return engine::Image::createWithRGBA(w, h, rgba.data(), false);
}

std::vector<std::string> rowsOf(const engine::Image& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.getHeight(); ++y) {
    std::string row;
    for (int x = 0; x < image.getWidth(); ++x) {
      Color4B c;
      KQGraphics::getImagePointColor(image, x, y, c);
      row += charOf(c);
    }
    rows.push_back(row);
  }
  return rows;
}

// Each row starts on a new line, so a failed comparison prints the two pictures as pictures.
std::string joined(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& r : rows) out += "\n" + r;
  return out;
}

TEST(KQGraphicsPixels, GetAndSetUseTheByteOffsetOfTheRowAndColumn) {
  engine::RefPtr<engine::Image> image = picture({"....", "....", "...."});
  KQGraphics::setImagePointColor(*image, 3, 1, Color4B(1, 2, 3, 4));
  // Four bytes a pixel in a picture 4 wide: column 3 of row 1 starts at byte 4 * (1 * 4 + 3) = 28.
  const uint8_t* p = image->getData() + 4 * (1 * 4 + 3);
  EXPECT_EQ(std::vector<uint8_t>(p, p + 4), (std::vector<uint8_t>{1, 2, 3, 4}));

  Color4B read;
  KQGraphics::getImagePointColor(*image, 3, 1, read);
  EXPECT_EQ(read, Color4B(1, 2, 3, 4));
  // Copying the bytes gives the packed value in the machine's own byte order, so the expectation
  // does not depend on endianness. The white neighbour checked below reads the same in either
  // order.
  uint32_t expected;
  std::memcpy(&expected, p, 4);
  EXPECT_EQ(KQGraphics::getImagePointColor(*image, 3, 1), expected);
  EXPECT_EQ(KQGraphics::getImagePointColor(*image, 2, 1), 0xffffffffu);
}

// The differences are absolute, so opposite changes do not cancel: the last pair gives 190 + 190 +
// 6 + 6 = 392. Alpha counts as well, which is why transparent black to white is 4 * 255 = 1020.
TEST(KQGraphicsPixels, ColorDistanceAddsTheFourChannelDifferences) {
  EXPECT_EQ(KQGraphics::colorDistance(BLACK, GREY), 120);
  EXPECT_EQ(KQGraphics::colorDistance(Color4B(0, 0, 0, 0), WHITE), 1020);
  EXPECT_EQ(KQGraphics::colorDistance(Color4B(10, 200, 3, 9), Color4B(200, 10, 9, 3)), 392);
}

// One fill: `seed` is (column, row) with row 0 at the top, and `tolerance` is the largest
// colorDistance from a boundary colour at which a pixel still stops the fill.
struct FillCase {
  const char* name;
  std::vector<std::string> before;
  engine::Vec2 seed;
  std::vector<Color4B> boundaries;
  int tolerance;
  std::vector<std::string> after;
};

// The border cases pin down behaviour that callers can see: a fill leaves the outermost rows and
// columns alone, except that a seed in column 0, the first row or the last row also writes there
// in its own row. A seed at (-5, 99) in the 5 x 4 picture is moved to (0, 3), hence "FFFF." at the
// bottom. The grey pixel is 120 from black, so tolerance 119 lets the fill pass through it into
// the upper chamber and 120 keeps it in the lower one.
TEST(KQGraphicsFill, EdgeRulesOnHandMadePictures) {
  const std::vector<Color4B> black{BLACK};
  const FillCase cases[] = {
      {"closed outline",
       {".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}, {3, 2}, black, 0,
       {".......", ".#####.", ".#FFF#.", ".#FFF#.", ".#####.", "......."}},
      {"open picture: no last column, no column 0, no first or last row",
       {".....", ".....", ".....", "....."}, {2, 1}, black, 0,
       {".....", ".FFF.", ".FFF.", "....."}},
      {"seed in column 0 writes column 0 in its own row only",
       {".....", ".....", ".....", "....."}, {0, 1}, black, 0,
       {".....", "FFFF.", ".FFF.", "....."}},
      {"seed in the last column fills leftwards from the column before",
       {".....", ".....", ".....", "....."}, {4, 2}, black, 0,
       {".....", ".FFF.", ".FFF.", "....."}},
      {"seed in the first row writes that row",
       {".....", ".....", ".....", "....."}, {2, 0}, black, 0,
       {".FFF.", ".FFF.", ".FFF.", "....."}},
      {"seed outside goes to the nearest edge pixel (column 0, last row)",
       {".....", ".....", ".....", "....."}, {-5, 99}, black, 0,
       {".....", ".FFF.", ".FFF.", "FFFF."}},
      {"fractional seed is truncated",
       {"......", "..#...", "..#...", "......"}, {1.9f, 1.9f}, black, 0,
       {"......", ".F#...", ".F#...", "......"}},
      {"grey outline pixel with tolerance 0 lets the fill through",
       {".......", ".##g##.", ".#...#.", ".#####.", ".#...#.", "......."}, {3, 2}, black, 0,
       {".......", ".##F##.", ".#FFF#.", ".#####.", ".#...#.", "......."}},
      {"tolerance 119 is one short of the grey pixel",
       {".......", ".#...#.", ".##g##.", ".#...#.", ".#####.", "......."}, {3, 3}, black, 119,
       {".......", ".#FFF#.", ".##F##.", ".#FFF#.", ".#####.", "......."}},
      {"tolerance 120 stops at the grey pixel",
       {".......", ".#...#.", ".##g##.", ".#...#.", ".#####.", "......."}, {3, 3}, black, 120,
       {".......", ".#...#.", ".##g##.", ".#FFF#.", ".#####.", "......."}},
      {"a colour missing from the boundary list is filled over",
       {"......", ".#b#..", ".#.#..", ".###..", "......"}, {2, 2}, black, 0,
       {"......", ".#F#..", ".#F#..", ".###..", "......"}},
      {"every colour of the boundary list stops the fill",
       {"......", ".#b#..", ".#.#..", ".###..", "......"}, {2, 2}, {BLACK, BLUE}, 0,
       {"......", ".#b#..", ".#F#..", ".###..", "......"}},
      {"an empty boundary list fills over everything",
       {"......", ".#b#..", ".#.#..", ".###..", "......"}, {2, 2}, {}, 0,
       {"......", ".FFFF.", ".FFFF.", ".FFFF.", "......"}},
      {"a U shape is filled through both arms",
       {"........", ".#.##.#.", ".#.##.#.", ".#....#.", ".######.", "........"}, {2, 1}, black, 0,
       {"........", ".#F##F#.", ".#F##F#.", ".#FFFF#.", ".######.", "........"}},
      {"a seed on a boundary pixel writes nothing",
       {".....", ".###.", ".###.", "....."}, {2, 1}, black, 0,
       {".....", ".###.", ".###.", "....."}},
      {"refilling with the colour a region has changes nothing",
       {"FFFFF", "FFFFF", "FFFFF"}, {2, 1}, black, 0,
       {"FFFFF", "FFFFF", "FFFFF"}},
  };
  for (const FillCase& c : cases) {
    engine::RefPtr<engine::Image> image = picture(c.before);
    KQGraphics::fillColor(*image, c.seed, FILL, c.boundaries, c.tolerance);
    // EXPECT lets the remaining cases run after a mismatch, and the name tells which one failed.
    EXPECT_EQ(joined(rowsOf(*image)), joined(c.after)) << c.name;
  }
}

TEST(KQGraphicsFill, OneBoundaryColourFormMatchesTheList) {
  engine::RefPtr<engine::Image> one = picture({"......", ".#b#..", ".#.#..", ".###..", "......"});
  engine::RefPtr<engine::Image> list = picture({"......", ".#b#..", ".#.#..", ".###..", "......"});
  KQGraphics::fillColor(*one, {2, 2}, FILL, BLUE, 0);
  KQGraphics::fillColor(*list, {2, 2}, FILL, std::vector<Color4B>{BLUE}, 0);
  EXPECT_EQ(rowsOf(*one), rowsOf(*list));
  // With blue as the sole boundary the black walls are filled over. Checking the row itself keeps
  // the test from passing when both forms do nothing.
  EXPECT_EQ(rowsOf(*one)[2], ".FFFF.");
}

// A seed outside a picture is moved to the nearest edge pixel, but an image without pixels has no
// such pixel.
TEST(KQGraphicsFill, EmptyImageIsLeftAlone) {
  engine::Image empty;
  KQGraphics::fillColor(empty, {0, 0}, FILL, BLACK, 0);
  EXPECT_TRUE(empty.isEmpty());
}

// One scan of row `y` from column `left` to column `right`, both included; `seeds` lists the
// expected seeds in the order they are pushed.
struct SeedCase {
  const char* name;
  std::string row;  // the middle row of a 3-row picture
  int left, right, y;
  std::vector<KQGraphics::Seed> seeds;
};

// A run ended by another pixel is recorded by that pixel, not by its own last one; a run that
// reaches `right` gives its last pixel. In ".#..F..", column 0 is ended by the wall at 1, columns
// 2-3 by the fill pixel at 4, and columns 5-6 reach the end, giving 1, 4 and 6. A seed may
// therefore lie on a boundary or on a filled pixel.
TEST(KQGraphicsFill, SearchNewSeedPushesThePixelAfterEachRun) {
  const SeedCase cases[] = {
      {"runs end at a boundary, a fill pixel or the right end", ".#..F..", 0, 6, 1, {{1, 1}, {4, 1}, {6, 1}}},
      {"a run cut by `right` gives its last pixel", "...#...", 0, 1, 1, {{1, 1}}},
      {"only the segment is scanned", ".#.#.#.", 2, 4, 1, {{3, 1}, {4, 1}}},
      {"fill-colour pixels never seed", "FFFFFFF", 0, 6, 1, {}},
      {"the first row never gets seeds", ".......", 0, 6, 0, {}},
      {"the last row never gets seeds", ".......", 0, 6, 2, {}},
      {"left beyond right scans nothing", ".......", 4, 3, 1, {}},
  };
  for (const SeedCase& c : cases) {
    const std::string plain(c.row.size(), '.');
    // Plain rows above and below make row 1 an inner row, while rows 0 and 2 serve the cases about
    // the first and last row.
    engine::RefPtr<engine::Image> image = picture({plain, c.row, plain});
    KQGraphics::SeedStack seeds;
    KQGraphics::searchNewSeed(*image, seeds, c.left, c.right, c.y, FILL, {BLACK}, 0);
    EXPECT_EQ(seeds, c.seeds) << c.name;
  }
}

// At tolerance 120 the grey pixel is a boundary and splits the row into two runs, with seeds at 2
// and 4. At 119 it can be filled, so the row is one run with a single seed at its end.
TEST(KQGraphicsFill, SearchNewSeedWithTolerance) {
  engine::RefPtr<engine::Image> image = picture({".....", "..g..", "....."});
  KQGraphics::SeedStack seeds;
  KQGraphics::searchNewSeed(*image, seeds, 0, 4, 1, FILL, {BLACK}, 120);
  EXPECT_EQ(seeds, (KQGraphics::SeedStack{{2, 1}, {4, 1}}));
  seeds.clear();
  KQGraphics::searchNewSeed(*image, seeds, 0, 4, 1, FILL, {BLACK}, 119);
  EXPECT_EQ(seeds, (KQGraphics::SeedStack{{4, 1}}));
}

// A corridor one pixel wide that winds through the whole picture: a fill
// that recursed per pixel would go millions of calls deep here.
TEST(KQGraphicsFill, WindingCorridorOfALargePictureIsFilledToTheEnd) {
  const int w = 2048, h = 2048;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
  // Clears red, green and blue but leaves alpha at 255, so that a wall equals BLACK exactly; the
  // fill below runs with tolerance 0.
  auto wall = [&](int x, int y) { std::memset(&rgba[(static_cast<size_t>(y) * w + x) * 4], 0, 3); };
  // Odd rows are corridors; even rows are walls with one gap, alternately
  // at the right and the left end, so the corridor snakes down the picture.
  for (int y = 0; y < h; y += 2) {
    for (int x = 0; x < w; ++x) wall(x, y);
    const int gap = (y / 2) % 2 == 0 ? w - 3 : 1;
    // Row 2046 gets no gap, so the white last row stays cut off from the corridor. The first gap,
    // in row 2, is at column 1, and the next, in row 4, at column 2045.
    if (y > 0 && y < h - 2) std::memset(&rgba[(static_cast<size_t>(y) * w + gap) * 4], 255, 3);
  }
  engine::RefPtr<engine::Image> image = engine::Image::createWithRGBA(w, h, rgba.data(), false);
  KQGraphics::fillColor(*image, {1, 1}, FILL, BLACK, 0);

  size_t filled = 0, corridor = 0;
  for (int y = 1; y < h - 1; y += 2) {
    // Column 0 and the last column are left out because a fill seeded at column 1 does not write
    // them.
    for (int x = 1; x < w - 1; ++x) {
      ++corridor;
      filled += KQGraphics::getImagePointColor(*image, x, y) == KQGraphics::getImagePointColor(*image, 1, 1);
    }
  }
  // This compares with the seed pixel, so it would also hold if nothing had been filled; the FILL
  // check below rules that out.
  EXPECT_EQ(filled, corridor);
  Color4B last;
  // Row 2045 is the last corridor, reached only by passing through every gap above it.
  KQGraphics::getImagePointColor(*image, w - 2, h - 3, last);
  EXPECT_EQ(last, FILL);
  KQGraphics::getImagePointColor(*image, w - 1, h - 3, last);
  EXPECT_EQ(last, WHITE) << "the last column is never written";
}

}  // namespace
