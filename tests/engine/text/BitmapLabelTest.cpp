/*
 * Builds BitmapLabel objects from small fixture fonts and checks their layout numbers, then the
 * pixels they draw on a headless GL surface. Layout tests need only create and the setters; pixel
 * tests go through drawAt, which renders one frame that readPixel then samples. The last tests
 * cover fonts that fail to load and a label that gets its font after its text.
 */
#include "engine/text/BitmapLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/texture/TextureCache.h"
#include "support/HeadlessGL.h"

namespace engine {
namespace {

using testsupport::HeadlessGLTest;
using testsupport::pixelNear;
using testsupport::pixelView;
using testsupport::readPixel;

const Color4B RED(255, 0, 0, 255);
const Color4B GREEN(0, 255, 0, 255);
const Color4B BLACK(0, 0, 0, 255);

// blocks.fnt: "A" is an 8 x 8 red block, "B" a green one, each 1 below the
// line's top and 9 apart; lines are 10 high; a space advances 4.
std::string fixture(const char* name) { return std::string(VELMORA_TEST_FIXTURES) + "/text/" + name; }

class BitmapLabelTest : public HeadlessGLTest {
 protected:
  // The texture cache is shared by the whole process, so page textures are dropped after each
  // test, before the base fixture tears down its own part.
  void TearDown() override {
    TextureCache::shared().removeAllTextures();
    HeadlessGLTest::TearDown();
  }
  // A zero anchor makes the position the label's bottom-left corner, so expected pixels are that
  // corner plus an offset within the label.
  void drawAt(BitmapLabel* label, Vec2 bottomLeft) {
    label->setAnchorPoint({0, 0});
    label->setPosition(bottomLeft);
    renderer_->beginFrame(pixelView(SURFACE, SURFACE));
    label->visit(*renderer_, AffineTransform::identity());
    renderer_->endFrame();
  }
};

TEST_F(BitmapLabelTest, MeasuresLinesWithTheFontsAdvancesAndLineHeight) {
  BitmapLabel* label = BitmapLabel::create("AB", fixture("blocks.fnt"));
  ASSERT_NE(label, nullptr);
  // Two advances of 9 make 18, and one line is 10 high.
  EXPECT_EQ(label->getContentSize(), Size(18, 10));
  EXPECT_EQ(label->getGlyphQuadCount(), 2u);
  label->setString("A B\nA");
  // The first line is the widest: 9 + 4 + 9 = 22. Two lines make 20.
  EXPECT_EQ(label->getContentSize(), Size(22, 20));
  EXPECT_EQ(label->getLineCount(), 2u);
  EXPECT_EQ(label->getGlyphQuadCount(), 3u) << "a space draws nothing";
  // The literal is split because a hex escape takes every hex digit that follows, so the B would
  // become part of \xAC. The missing glyph adds no advance, which keeps the width at 18.
  label->setString("A\xE2\x82\xAC" "B");  // the font has no euro sign
  EXPECT_EQ(label->getContentSize(), Size(18, 10));
  label->setString("AB AB");
  // Unwrapped, "AB AB" is 18 + 4 + 18 = 40 wide, so a width of 20 breaks it at the space.
  label->setWidth(20);
  EXPECT_EQ(label->getLineCount(), 2u);
}

TEST_F(BitmapLabelTest, DrawsEachGlyphFromItsPlaceOnThePage) {
  BitmapLabel* label = BitmapLabel::create("AB\nBA", fixture("blocks.fnt"));
  ASSERT_NE(label, nullptr);
  drawAt(label, {10, 10});
  // First line: y 10 + 11 .. 10 + 19; second line: y 10 + 1 .. 10 + 9.
  EXPECT_TRUE(pixelNear(readPixel(14, 25), RED));
  // The second glyph starts one advance to the right, at x 10 + 9 = 19, so x 23 is well inside it.
  EXPECT_TRUE(pixelNear(readPixel(23, 25), GREEN));
  EXPECT_TRUE(pixelNear(readPixel(14, 15), GREEN));
  EXPECT_TRUE(pixelNear(readPixel(23, 15), RED));
  EXPECT_TRUE(pixelNear(readPixel(14, 20), BLACK)) << "the gap between the lines";
  EXPECT_TRUE(pixelNear(readPixel(40, 40), BLACK));
}

TEST_F(BitmapLabelTest, ColourAndOpacityTintTheGlyphs) {
  BitmapLabel* label = BitmapLabel::create("A", fixture("blocks.fnt"));
  ASSERT_NE(label, nullptr);
  label->setColor({255, 255, 0});
  label->setOpacity(128);
  drawAt(label, {0, 0});
  // The yellow tint keeps the glyph's red and has no green to act on; opacity 128 over black then
  // brings 255 down to 128.
  EXPECT_TRUE(pixelNear(readPixel(4, 5), {128, 0, 0, 255}));
}

TEST_F(BitmapLabelTest, AlignmentPlacesShortLinesInsideTheWidest) {
  BitmapLabel* label = BitmapLabel::create("AAA\nB", fixture("blocks.fnt"), 0, TextHAlignment::RIGHT);
  ASSERT_NE(label, nullptr);
  drawAt(label, {0, 0});
  // Lines are 27 and 9 wide: "B" ends at the right edge, x 18 .. 26.
  EXPECT_TRUE(pixelNear(readPixel(22, 5), GREEN));
  // With left alignment "B" would cover this pixel.
  EXPECT_TRUE(pixelNear(readPixel(4, 5), BLACK));
}

TEST_F(BitmapLabelTest, BadFontsAreLoggedWithTheirNames) {
  std::vector<std::string> lines;
  // The hook captures lines by reference, so it has to be taken off before that vector goes away.
  setLogHook([&](LogLevel level, std::string_view, std::string_view message) {
    if (level >= LogLevel::Warning) lines.emplace_back(message);
  });
  // A description that is absent or broken gives no label at all, unlike a missing page picture,
  // which still gives a label with no quads.
  EXPECT_EQ(BitmapLabel::create("A", fixture("absent.fnt")), nullptr);
  EXPECT_EQ(BitmapLabel::create("A", fixture("broken.fnt")), nullptr);
  BitmapLabel* noPage = BitmapLabel::create("A", fixture("missing_page.fnt"));
  BitmapLabel* keeps = BitmapLabel::create("A", fixture("blocks.fnt"));
  ASSERT_NE(keeps, nullptr);
  EXPECT_FALSE(keeps->setFntFile(fixture("broken.fnt")));
  setLogHook({});

  auto mentioned = [&](const std::string& name) {
    for (const auto& line : lines) {
      if (line.find(name) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(mentioned("absent.fnt"));
  EXPECT_TRUE(mentioned("broken.fnt"));
  EXPECT_TRUE(mentioned("no_such_page.png"));
  ASSERT_NE(noPage, nullptr) << "a font without its picture is an empty label";
  EXPECT_EQ(noPage->getGlyphQuadCount(), 0u);
  drawAt(noPage, {0, 0});
  // The failed setFntFile left the earlier font and its one quad in place.
  EXPECT_EQ(keeps->getFntFile(), fixture("blocks.fnt"));
  EXPECT_EQ(keeps->getGlyphQuadCount(), 1u);
}

TEST_F(BitmapLabelTest, AnEmptyLabelTakesItsFontLater) {
  BitmapLabel* label = BitmapLabel::create();
  ASSERT_NE(label, nullptr);
  label->setString("BA");
  // The text is kept without a font but measures nothing; setting the font lays it out without
  // another setString.
  EXPECT_EQ(label->getContentSize(), Size(0, 0));
  ASSERT_TRUE(label->setFntFile(fixture("blocks.fnt")));
  EXPECT_EQ(label->getContentSize(), Size(18, 10));
}

}  // namespace
}  // namespace engine
