/*
 * Loads sprite atlases from property lists into the shared SpriteFrameCache and checks their
 * frames by drawing them enlarged and probing the screen. The tests cover list formats 0 to 3,
 * rotated and trimmed frames, lists that fail to load, and frames added by hand. The frame and
 * texture caches are shared by the whole process, so TearDown empties both and each test loads
 * what it needs. drawFrame begins and ends its own frame, which lets readPixel follow it directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "support/HeadlessGL.h"

namespace {

using engine::Color4B;
using engine::RefPtr;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using testsupport::pixelNear;
using testsupport::readPixel;

const std::string FIXTURES = std::string(VELMORA_TEST_FIXTURES) + "/sprite/";
constexpr Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255),
    BLACK(0, 0, 0, 255), YELLOW(255, 255, 0, 255);

class SpriteFrameCacheTest : public testsupport::HeadlessGLTest {
 protected:
  void TearDown() override {
    // Frames refer to their textures, so they go first. Both caches are emptied before the base
    // fixture is taken down.
    cache().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    HeadlessGLTest::TearDown();
  }
  static SpriteFrameCache& cache() { return SpriteFrameCache::shared(); }
  // Draws a frame scaled by 16 with its bottom-left at (16, 16).
  void drawFrame(const char* name) {
    RefPtr<Sprite> sprite(Sprite::createWithSpriteFrameName(name));
    // A failure here returns from drawFrame only. The calling test goes on, and its pixel checks
    // then look at the previous picture.
    ASSERT_TRUE(sprite) << name;
    // Nearest sampling: at 16 times the size, smoothing would mix in neighbouring texels of the
    // atlas.
    sprite->getTexture()->setAliasTexParameters();
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    // One texel becomes a 16 x 16 cell, and the first cell starts at 16. Cell centres are
    // therefore at 24, 40 and 56 for columns and rows 0, 1 and 2, counted from the bottom-left.
    sprite->setScale(16);
    sprite->setPosition(16, 16);
    renderer_->beginFrame(testsupport::pixelView(SURFACE, SURFACE));
    sprite->visit(*renderer_, engine::AffineTransform::identity());
    renderer_->endFrame();
  }
};

TEST_F(SpriteFrameCacheTest, FormatTwoAtlasGivesPlainRotatedAndTrimmedFrames) {
  std::vector<std::string> lines;
  engine::setLogQuiet(true);
  // The hook receives lines even while the log is quiet, so the expected complaint is checked here
  // without cluttering the test output.
  engine::setLogHook([&](engine::LogLevel, std::string_view, std::string_view m) { lines.emplace_back(m); });
  ASSERT_TRUE(cache().addSpriteFramesWithFile(FIXTURES + "atlas2.plist"));
  engine::setLogHook({});
  engine::setLogQuiet(false);
  // The malformed frame is skipped with a line naming it.
  EXPECT_EQ(cache().getSpriteFrameCount(), 3u);
  // Fatal on a mismatch, because lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("broken.png"), std::string::npos);

  SpriteFrame* strip = cache().getSpriteFrameByName("strip.png");
  ASSERT_TRUE(strip);
  EXPECT_TRUE(strip->isRotated());
  // The rectangle keeps the upright size, 1 wide and 2 high. In the atlas the turned frame takes
  // up 2 x 1 texels starting at (1, 0).
  EXPECT_EQ(strip->getRect(), engine::Rect(1, 0, 1, 2));

  drawFrame("red.png");
  EXPECT_TRUE(pixelNear(readPixel(24, 24), RED));
  // Stored turned clockwise as (green, blue): shown upright, blue on top.
  drawFrame("strip.png");
  // A clockwise turn moves the top of a picture to its right side, so the right-hand stored texel,
  // blue, is the upper cell here.
  EXPECT_TRUE(pixelNear(readPixel(24, 40), BLUE));
  EXPECT_TRUE(pixelNear(readPixel(24, 24), GREEN));
  // 1 x 1 of white inside a 3 x 3 box, moved right and down to its corner.
  drawFrame("trim.png");
  // The untrimmed 3 x 3 box covers 16 to 64, so its bottom-right cell is centred at (56, 24). The
  // other two probes fall on trimmed cells, where the black screen shows.
  EXPECT_TRUE(pixelNear(readPixel(56, 24), WHITE));
  EXPECT_TRUE(pixelNear(readPixel(24, 24), BLACK));
  EXPECT_TRUE(pixelNear(readPixel(56, 56), BLACK));
}

TEST_F(SpriteFrameCacheTest, FormatThreeAtlasReadsTheSameFields) {
  // The second argument gives the texture explicitly, in place of the one the list names.
  ASSERT_TRUE(cache().addSpriteFramesWithFile(FIXTURES + "atlas3.plist", FIXTURES + "atlas.png"));
  drawFrame("yellow.png");
  EXPECT_TRUE(pixelNear(readPixel(24, 24), YELLOW));
  drawFrame("strip3.png");
  EXPECT_TRUE(pixelNear(readPixel(24, 40), BLUE));
  EXPECT_TRUE(pixelNear(readPixel(24, 24), GREEN));
}

TEST_F(SpriteFrameCacheTest, OlderFormatsReadTheirOwnFields) {
  // Format 0: numeric fields, here with the trim of trim.png.
  ASSERT_TRUE(cache().addSpriteFramesWithFile(FIXTURES + "atlas0.plist"));
  drawFrame("red0.png");
  EXPECT_TRUE(pixelNear(readPixel(24, 24), RED));
  drawFrame("trim0.png");
  // Same position as for trim.png, so the numeric fields must produce the same offset as the later
  // format.
  EXPECT_TRUE(pixelNear(readPixel(56, 24), WHITE));
  EXPECT_TRUE(pixelNear(readPixel(24, 24), BLACK));
  // Format 1 has no rotation: a "rotated" flag is not read.
  ASSERT_TRUE(cache().addSpriteFramesWithFile(FIXTURES + "atlas1.plist"));
  SpriteFrame* pair = cache().getSpriteFrameByName("pair1.png");
  ASSERT_TRUE(pair);
  EXPECT_FALSE(pair->isRotated());
  drawFrame("pair1.png");
  // Green and blue lie side by side, as they are stored. Had the flag been obeyed, they would
  // stand one above the other as in strip.png.
  EXPECT_TRUE(pixelNear(readPixel(24, 24), GREEN));
  EXPECT_TRUE(pixelNear(readPixel(40, 24), BLUE));
}

TEST_F(SpriteFrameCacheTest, FramesKeepTheirAtlasThroughAPurgeOfUnusedTextures) {
  ASSERT_TRUE(cache().addSpriteFramesWithFile(FIXTURES + "atlas2.plist"));
  // References waiting in the pool would also count as use. After draining, the frames are what
  // must keep the texture from being purged.
  engine::AutoreleasePool::shared().drain();
  engine::TextureCache::shared().removeUnusedTextures();
  EXPECT_NE(engine::TextureCache::shared().textureForKey(FIXTURES + "atlas.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, BadListsAddNothing) {
  struct BadList {
    std::string plist, texture;  // texture empty: the one the list names
    const char* named;           // what the warning and error lines must name
  };
  // The last entry pairs a list that loads in another test with a texture that cannot be found, so
  // the texture alone makes it fail.
  const BadList cases[] = {
      {"notaplist.plist", "", "notaplist.plist"},
      {"missingtexture.plist", "", "nowhere.png"},
      {"absent.plist", "", "absent.plist"},
      {"atlas2.plist", FIXTURES + "absent.png", "absent.png"},
  };
  engine::setLogQuiet(true);
  for (const BadList& c : cases) {
    std::vector<std::string> errors;
    engine::setLogHook([&](engine::LogLevel level, std::string_view, std::string_view message) {
      // Depends on the log levels being ordered by severity: warnings and anything above them are
      // kept.
      if (level >= engine::LogLevel::Warning) errors.emplace_back(message);
    });
    const bool added = c.texture.empty() ? cache().addSpriteFramesWithFile(FIXTURES + c.plist)
                                         : cache().addSpriteFramesWithFile(FIXTURES + c.plist, c.texture);
    // The hook refers to errors, which lives for one pass of the loop, so it is removed before the
    // assertions and the next pass.
    engine::setLogHook({});
    EXPECT_FALSE(added) << c.plist;
    // Without this check, the loop below would pass on an empty list.
    ASSERT_FALSE(errors.empty()) << c.plist;
    for (const std::string& line : errors) EXPECT_NE(line.find(c.named), std::string::npos) << line;
  }
  engine::setLogQuiet(false);
  // Counted after all four attempts, so frames added before a texture failed to load would show up
  // here.
  EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
  EXPECT_EQ(cache().getSpriteFrameByName("red.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, FramesAddedByHandAndReplacedOnDisplay) {
  engine::Texture* texture = engine::TextureCache::shared().addImage(FIXTURES + "atlas.png");
  ASSERT_TRUE(texture);
  // Rectangles count texels from the atlas's top-left corner: (2, 0) is the third texel of the
  // first row.
  cache().addSpriteFrame(SpriteFrame::create(texture, engine::Rect(2, 0, 1, 1)), "blue");
  cache().addSpriteFrame(SpriteFrame::create(texture, engine::Rect(0, 1, 1, 1)), "white");
  drawFrame("blue");
  EXPECT_TRUE(pixelNear(readPixel(24, 24), BLUE));

  RefPtr<Sprite> sprite(Sprite::createWithSpriteFrameName("blue"));
  SpriteFrame* white = cache().getSpriteFrameByName("white");
  // Both frames use the same texture, so the comparison has to include the rectangle to tell them
  // apart.
  EXPECT_FALSE(sprite->isFrameDisplayed(white));
  sprite->setDisplayFrame(white);
  EXPECT_TRUE(sprite->isFrameDisplayed(white));
  // Removes the cache's entry by name. The raw pointer white is not used after this.
  cache().removeSpriteFrameByName("white");
  EXPECT_EQ(cache().getSpriteFrameByName("white"), nullptr);
}

}  // namespace
