/*
 * Tests TextLabel from layout to pixels, and FontResolver, which turns font names into the files
 * the labels use. Size and line count are checked straight after a setter, without drawing. Pixel
 * tests call drawAlone, which renders one frame and reduces the surface to the bounding box of its
 * bright pixels, so positions can be compared without knowing exact glyph shapes. Labels, font
 * faces and resolver entries go through shared objects, which is why some tests count glyph loads
 * or restore the search paths they change.
 */
#include "engine/text/TextLabel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontResolver.h"
#include "support/HeadlessGL.h"

namespace engine {
namespace {

using testsupport::HeadlessGLTest;
using testsupport::pixelNear;
using testsupport::pixelView;

// The limits start inverted, so the first pixel found sets all four. If none is found, maxX stays
// -1, which is what empty() tests.
struct Ink {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  bool empty() const { return maxX < 0; }
};

// The box of pixels (origin bottom-left) brighter than the black background.
Ink readInk(int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  // Rows are packed without padding, which matches the index (y * size + x) * 4 used below.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  Ink ink;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
      // The sum of the three channels decides. Full red (255) counts as ink, but red at half
      // opacity (128) does not, so a dimmed label reads back as empty.
      if (p[0] + p[1] + p[2] < 200) continue;
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxY = std::max(ink.maxY, y);
    }
  }
  return ink;
}

class TextLabelTest : public HeadlessGLTest {
 protected:
  // Draws the label with its bottom-left at the surface's bottom-left.
  Ink drawAlone(TextLabel* label) {
    // Only the anchor is set here. The label must still be at its default position for its corner
    // to meet the surface's corner.
    label->setAnchorPoint({0, 0});
    renderer_->beginFrame(pixelView(SURFACE, SURFACE));
    label->visit(*renderer_, AffineTransform::identity());
    renderer_->endFrame();
    return readInk(SURFACE);
  }
};

TEST_F(TextLabelTest, SizeFollowsTextUnlessDimensionsAreGiven) {
  TextLabel* label = TextLabel::create("Score : 00", "Arial", 28);
  ASSERT_NE(label, nullptr);
  const Size natural = label->getContentSize();
  EXPECT_GT(natural.width, 100);
  // The default font's line height is about 1.15 times its size, so 28 gives about 32.2 for one
  // line.
  EXPECT_NEAR(natural.height, 28 * 1.15, 2);
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));

  label->setString("Score : 000");
  EXPECT_GT(label->getContentSize().width, natural.width) << "setString re-lays the text out at once";
  label->setFontSize(14);
  EXPECT_NEAR(label->getContentSize().height, 14 * 1.15, 1.5);

  label->setDimensions({200, 100});
  EXPECT_EQ(label->getContentSize(), Size(200, 100));
  label->setString("");
  // Fixed dimensions win over the text, so the box keeps its size even with no lines in it.
  EXPECT_EQ(label->getContentSize(), Size(200, 100));
  EXPECT_EQ(label->getLineCount(), 0u);
}

TEST_F(TextLabelTest, WrapsToTheBoxWidth) {
  // A height of 0 leaves that side to the text, while the width of 60 forces wrapping.
  TextLabel* label = TextLabel::create("one two three four", "Arial", 20, {60, 0}, TextHAlignment::LEFT);
  ASSERT_NE(label, nullptr);
  EXPECT_GE(label->getLineCount(), 3u);
  EXPECT_EQ(label->getContentSize().width, 60);
  // A line at size 20 is about 23 high, so three lines come to about 69. The slack of 3 allows for
  // rounding.
  EXPECT_NEAR(label->getContentSize().height, static_cast<float>(label->getLineCount()) * 23, 3);
}

TEST_F(TextLabelTest, DrawsTheTextTintedByColourAndOpacity) {
  // Full blocks are solid, so the centre of the ink box falls on a covered pixel rather than in a
  // hole of a letter.
  TextLabel* label = TextLabel::create("\xE2\x96\x88\xE2\x96\x88", "Arial", 24);  // two full blocks
  ASSERT_NE(label, nullptr);
  label->setColor({255, 0, 0});
  const Ink ink = drawAlone(label);
  ASSERT_FALSE(ink.empty());
  ASSERT_NE(label->getTexture(), nullptr);
  EXPECT_TRUE(label->getTexture()->hasPremultipliedAlpha());
  const int cx = (ink.minX + ink.maxX) / 2, cy = (ink.minY + ink.maxY) / 2;
  EXPECT_TRUE(pixelNear(testsupport::readPixel(cx, cy), {255, 0, 0, 255}));
  // The far corner lies outside the label and shows that the tint does not spill over the surface.
  EXPECT_TRUE(pixelNear(testsupport::readPixel(SURFACE - 1, SURFACE - 1), {0, 0, 0, 255}));

  label->setOpacity(128);
  // The returned box is ignored because red at 128 is under readInk's threshold; the centre found
  // at full opacity is used again.
  drawAlone(label);
  EXPECT_TRUE(pixelNear(testsupport::readPixel(cx, cy), {128, 0, 0, 255}));
}

TEST_F(TextLabelTest, AlignmentMovesTheTextInsideTheBox) {
  // The box is as large as the surface, so each half of the surface is also a half of the box.
  TextLabel* label =
      TextLabel::create("\xE2\x96\x88", "Arial", 16, {SURFACE, SURFACE}, TextHAlignment::LEFT, TextVAlignment::TOP);
  ASSERT_NE(label, nullptr);
  const Ink topLeft = drawAlone(label);
  label->setHorizontalAlignment(TextHAlignment::RIGHT);
  label->setVerticalAlignment(TextVAlignment::BOTTOM);
  const Ink bottomRight = drawAlone(label);
  label->setHorizontalAlignment(TextHAlignment::CENTER);
  label->setVerticalAlignment(TextVAlignment::CENTER);
  const Ink centre = drawAlone(label);
  ASSERT_FALSE(topLeft.empty());
  ASSERT_FALSE(bottomRight.empty());
  EXPECT_LT(topLeft.maxX, SURFACE / 2);
  // Rows read back from GL count upwards from the bottom, so text at the top has large y values.
  EXPECT_GT(topLeft.minY, SURFACE / 2) << "top alignment lands near the top of the screen";
  EXPECT_GT(bottomRight.minX, SURFACE / 2);
  EXPECT_LT(bottomRight.maxY, SURFACE / 2);
  // Twice the mid-point is minX + maxX, so the ink's centre must be within 2 pixels of the
  // surface's centre.
  EXPECT_NEAR((centre.minX + centre.maxX) / 2.0, SURFACE / 2.0, 2);
}

TEST_F(TextLabelTest, FlipXMirrorsTheText) {
  // Left alignment in a box as wide as the surface puts the block in the left half, so mirroring
  // the box must bring it to the right half.
  TextLabel* label = TextLabel::create("\xE2\x96\x88 ", "Arial", 20, {SURFACE, 0}, TextHAlignment::LEFT);
  ASSERT_NE(label, nullptr);
  const Ink plain = drawAlone(label);
  label->setFlipX(true);
  const Ink flipped = drawAlone(label);
  EXPECT_LT(plain.maxX, SURFACE / 2);
  EXPECT_GT(flipped.minX, SURFACE / 2);
}

// Compares only the bounding boxes, not the pixels inside them.
bool sameInk(const Ink& a, const Ink& b) {
  return a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY;
}

TEST_F(TextLabelTest, ASecondLabelOfTheSameTextLoadsNoGlyph) {
  TextLabel* first = TextLabel::create("Level 42", "Arial", 26);
  ASSERT_NE(first, nullptr);
  // Drawn before the counter is read, so loads made by layout and by drawing are both in the
  // starting count.
  const Ink firstInk = drawAlone(first);
  // The resolver and the face cache are shared, so this is the face the labels use and its counter
  // includes their loads.
  const FontFace* face = FontFaceCache::shared().face(FontResolver::shared().fontFileFor("Arial"));
  ASSERT_NE(face, nullptr);
  const uint64_t loads = face->glyphLoadCount();

  TextLabel* second = TextLabel::create("Level 42", "Arial", 26);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getContentSize(), first->getContentSize());
  const Ink secondInk = drawAlone(second);
  EXPECT_EQ(face->glyphLoadCount(), loads);
  ASSERT_FALSE(secondInk.empty());
  EXPECT_TRUE(sameInk(secondInk, firstInk));
}

TEST_F(TextLabelTest, DrawsItsLatestSettingsWhateverHappenedBeforeTheDraw) {
  TextLabel* reference = TextLabel::create("Hi", "Arial", 40);
  ASSERT_NE(reference, nullptr);
  const Ink expected = drawAlone(reference);
  ASSERT_FALSE(expected.empty());

  // Changed twice before its first draw, and another label selects another
  // size of the shared face between its layout and its draw.
  TextLabel* label = TextLabel::create("x", "Arial", 12);
  ASSERT_NE(label, nullptr);
  label->setString("Hi");
  label->setFontSize(40);
  // Layout already reflects both changes here, before anything has been drawn.
  EXPECT_EQ(label->getContentSize(), reference->getContentSize());
  // Laying out this label sets the shared face to size 10, so the first label has to select 40
  // again when it draws.
  ASSERT_NE(TextLabel::create("Hi", "Arial", 10), nullptr);
  EXPECT_TRUE(sameInk(drawAlone(label), expected));
}

TEST(FontResolver, MapsNamesToFontFiles) {
  FontResolver& fonts = FontResolver::shared();
  const std::string fallback = fonts.defaultFontFile();
  EXPECT_FALSE(fallback.empty());
  EXPECT_EQ(fonts.fontFileFor("Arial"), fallback);
  EXPECT_EQ(fonts.fontFileFor("Aharoni"), fallback);
  // The fallback is given here as a file path rather than a family name, and comes back unchanged.
  EXPECT_EQ(fonts.fontFileFor(FontResolver::SYSTEM_FALLBACK_FONT), FontResolver::SYSTEM_FALLBACK_FONT);

  std::vector<std::string> lines;
  setLogHook([&](LogLevel, std::string_view, std::string_view message) { lines.emplace_back(message); });
  EXPECT_EQ(fonts.fontFileFor("fonts/Missing.TTF"), fallback);
  // The second lookup gives the same answer but must not log again.
  EXPECT_EQ(fonts.fontFileFor("fonts/Missing.TTF"), fallback);
  // The hook refers to the local vector, so it is removed before the test ends.
  setLogHook({});
  ASSERT_EQ(lines.size(), 1u) << "a missing font file is reported once";
  EXPECT_NE(lines[0].find("fonts/Missing.TTF"), std::string::npos);

  fonts.registerFont("Score Font", "/some/where/score.ttf");
  // A registered path is returned as given.
  EXPECT_EQ(fonts.fontFileFor("Score Font"), "/some/where/score.ttf");
}

TEST(FontResolver, FamilyNamesFindTheFacesTheAssetPackShips) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // directory.
  const fs::path assets = fs::temp_directory_path() / ("font-assets-" + std::to_string(::getpid()));
  fs::create_directories(assets / "fonts");
  // Both files are copies of one font, so the checks depend on which name is found and not on
  // glyph shapes.
  fs::copy_file(FontResolver::SYSTEM_FALLBACK_FONT, assets / "fonts" / "Arial.ttf");
  fs::copy_file(FontResolver::SYSTEM_FALLBACK_FONT, assets / "fonts" / "Aharoni.ttf");
  FileUtils& files = FileUtils::shared();
  // The search paths are shared by the whole process, so the old list is saved here and put back
  // at the end.
  const std::vector<std::string> searchPaths = files.searchPaths();
  files.setSearchPaths({assets.string()});

  FontResolver& fonts = FontResolver::shared();
  // With the pack on the search path the family has its own file; without one, the test above
  // expects the default font for this name.
  EXPECT_EQ(fonts.fontFileFor("Aharoni"), "fonts/Aharoni.ttf");
  EXPECT_EQ(fonts.defaultFontFile(), FontResolver::DEFAULT_FONT_ASSET);
  // A family with no file of its own gets the pack's default font.
  EXPECT_EQ(fonts.fontFileFor("Some Editor Font"), FontResolver::DEFAULT_FONT_ASSET);
  TextLabel* label = TextLabel::create("30", "Aharoni", 30);
  ASSERT_NE(label, nullptr);
  EXPECT_GT(label->getContentSize().width, 20);
  AutoreleasePool::shared().drain();  // no GL fixture here to release the label

  // The old paths come back before the directory is deleted, so the search list does not point at
  // a directory that is gone.
  files.setSearchPaths(searchPaths);
  fs::remove_all(assets);
}

TEST_F(TextLabelTest, UnreadableFontGivesAnEmptyLabelNotACrash) {
  // Registering a path that does not exist gets past name lookup, so the failure comes when the
  // face is opened.
  FontResolver::shared().registerFont("Broken", "/nonexistent/broken.ttf");
  TextLabel* label = TextLabel::create("text", "Broken", 20, {50, 10});
  ASSERT_NE(label, nullptr);
  // The given dimensions still set the box, although no text could be measured.
  EXPECT_EQ(label->getContentSize(), Size(50, 10));
  EXPECT_TRUE(drawAlone(label).empty());
  EXPECT_EQ(label->getTexture(), nullptr);
}

}  // namespace
}  // namespace engine
