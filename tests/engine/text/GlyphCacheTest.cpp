/*
 * Checks glyph caching at two levels. GlyphCache is first used alone, with small capacities that
 * show when it empties itself. The fixture then drives a real FontFace through decoding, line
 * breaking and rasterizing, and uses the face's load counter to tell cached glyphs from loaded
 * ones, while bitmap comparisons show that caching does not change the output.
 */
#include "engine/text/GlyphCache.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/text/FontFace.h"
#include "engine/text/TextRasterizer.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Installed with the project's packages (fonts-liberation2).
constexpr const char* SANS = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

TEST(GlyphCache, KeepsGlyphsBySizeAndCodePointAndStartsOverWhenFull) {
  GlyphCache cache;
  cache.setCapacity(3);
  cache.add(20 * 64, U'a').advance = 11;
  // The size is part of the key, so the same letter at two sizes makes two entries with their own
  // advances.
  cache.add(30 * 64, U'a').advance = 17;
  ASSERT_NE(cache.find(20 * 64, U'a'), nullptr);
  EXPECT_EQ(cache.find(20 * 64, U'a')->advance, 11);
  EXPECT_EQ(cache.find(30 * 64, U'a')->advance, 17);
  EXPECT_EQ(cache.find(20 * 64, U'b'), nullptr);

  cache.add(20 * 64, U'b');
  EXPECT_EQ(cache.size(), 3u);
  // The cache already holds its limit of three, so this add drops them all and then stores 'c',
  // leaving one entry.
  cache.add(20 * 64, U'c');
  EXPECT_EQ(cache.size(), 1u) << "a full cache empties before it takes another glyph";
  EXPECT_EQ(cache.find(20 * 64, U'a'), nullptr);
  EXPECT_NE(cache.find(20 * 64, U'c'), nullptr);

  cache.add(20 * 64, U'd');
  // 'c' and 'd' make two entries, more than the new limit of 1; both go, rather than just the
  // surplus.
  cache.setCapacity(1);
  EXPECT_EQ(cache.size(), 0u) << "shrinking below the size empties it";
}

class FaceGlyphCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FontFaceCache::shared().clear();  // a freshly opened face: nothing cached yet
    face_ = FontFaceCache::shared().face(SANS);
    ASSERT_NE(face_, nullptr);
    ASSERT_TRUE(face_->setPixelSize(20));
  }
  void TearDown() override {
    // The face belongs to a shared cache, so a capacity lowered by one test would carry over to
    // later users of the face.
    if (face_) face_->setGlyphCapacity(GlyphCache::DEFAULT_CAPACITY);
  }

  // Runs the whole path from bytes to pixels and leaves text_ and lines_ filled for the caller.
  // Lines wrap at 120, slightly inside the 130 wide box.
  TextBitmap render(const std::string& utf8) {
    decodeUtf8(utf8, text_);
    breakLines(text_, *face_, 120, lines_);
    TextBitmap bitmap;
    rasterizeText(text_, lines_, *face_, {{130, 110}, TextHAlignment::CENTER, TextVAlignment::CENTER}, bitmap);
    return bitmap;
  }

  FontFace* face_ = nullptr;
  std::vector<char32_t> text_;
  std::vector<TextLine> lines_;
};

TEST_F(FaceGlyphCacheTest, EachGlyphLoadsOnceAndRendersTheSameFromTheCache) {
  const std::string text = "Wavy Tango, AV jumps over 42 lazy dogs";
  ASSERT_EQ(face_->glyphLoadCount(), 0u);
  const TextBitmap cold = render(text);
  // Taken from the decoded text, so the space counts as a glyph and repeated letters count once.
  const std::set<char32_t> distinct(text_.begin(), text_.end());
  EXPECT_EQ(face_->glyphLoadCount(), distinct.size()) << "measuring and rendering load each glyph once";
  ASSERT_GE(lines_.size(), 2u);

  const TextBitmap warm = render(text);
  EXPECT_EQ(face_->glyphLoadCount(), distinct.size());
  EXPECT_EQ(warm.rgba, cold.rgba);

  // A cache smaller than the text keeps reloading, yet the pixels stay the same.
  face_->setGlyphCapacity(3);
  const TextBitmap tight = render(text);
  EXPECT_LE(face_->cachedGlyphCount(), 3u);
  // With room for only three glyphs, some that were dropped had to be loaded again.
  EXPECT_GT(face_->glyphLoadCount(), distinct.size());
  EXPECT_EQ(tight.rgba, cold.rgba);
}

TEST_F(FaceGlyphCacheTest, SizesAreCachedApart) {
  const float small = face_->advance(U'm');
  const float smallLine = face_->lineHeight();
  ASSERT_TRUE(face_->setPixelSize(30));
  EXPECT_GT(face_->advance(U'm'), small);
  EXPECT_GT(face_->lineHeight(), smallLine);
  // The two loads are 'm' at 20 and 'm' at 30; asking for the line height adds none.
  EXPECT_EQ(face_->glyphLoadCount(), 2u);

  ASSERT_TRUE(face_->setPixelSize(20));
  EXPECT_EQ(face_->advance(U'm'), small);
  EXPECT_EQ(face_->lineHeight(), smallLine);
  EXPECT_EQ(face_->glyphLoadCount(), 2u) << "back at a size seen before nothing loads";
}

}  // namespace
}  // namespace engine
