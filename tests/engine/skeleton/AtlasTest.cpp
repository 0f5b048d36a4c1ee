/*
 * Turns atlas text into pages and regions and checks the result, the release of page textures and
 * the refusal of bad text. The page-texture function is global state that runs while an atlas is
 * being created and gives a page its texture and size. A test that needs one therefore installs it
 * first, through FakePages or by hand, and removes it afterwards. Tests that expect trouble
 * capture the log with LogLines, since a failure shows up as a null atlas or a missing texture
 * plus a message.
 */
#include <gtest/gtest.h>

#include "SkeletonFixtures.h"
#include "engine/base/RefPtr.h"

using namespace engine::skeleton;
using skeleton_test::FakePages;
using skeleton_test::FakeTexture;
using skeleton_test::LogLines;

namespace {

// Expected fields of one region. Width and height describe the upright picture, while u, v, u2 and
// v2 are fractions of the page, which is 64 by 32 here: star at (8, 8) sized 8 by 8 runs from 8/64
// = 0.125 to 16/64 = 0.25 across and from 8/32 = 0.25 to 16/32 = 0.5 down.
struct RegionCase {
  const char* name;
  float x, y, width, height;
  bool rotate;
  float u, v, u2, v2;
  float originalWidth, originalHeight, offsetX, offsetY;
  int index;
  const char* page;
};

TEST(Atlas, ParsesPagesAndRegionsFromFile) {
  FakePages pages(64, 32);
  auto atlas = skeleton_test::loadChainAtlas();
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->pages().size(), 2u);
  EXPECT_EQ(atlas->pages()[0]->name, "chain.png");
  EXPECT_EQ(atlas->pages()[1]->name, "extra.png");
  // Page paths are relative to the atlas file's folder.
  ASSERT_EQ(pages.paths.size(), 2u);
  EXPECT_EQ(pages.paths[0], skeleton_test::fixturePath("chain.png"));
  EXPECT_EQ(pages.paths[1], skeleton_test::fixturePath("extra.png"));

  const RegionCase cases[] = {
      {"head", 0, 0, 16, 16, false, 0, 0, 0.25f, 0.5f, 16, 16, 0, 0, -1, "chain.png"},
      // Rotated: 8 wide and 16 tall upright, so 16 by 8 on the page.
      {"arm", 16, 0, 8, 16, true, 0.25f, 0, 0.5f, 0.25f, 8, 16, 0, 0, -1, "chain.png"},
      {"body", 32, 16, 12.5f, 8, false, 0.5f, 0.5f, 44.5f / 64, 0.75f, 16, 10, 2, 1, -1, "chain.png"},
      {"star", 8, 8, 8, 8, false, 0.125f, 0.25f, 0.25f, 0.5f, 8, 8, 0, 0, 2, "extra.png"},
  };
  // The loop looks up known names only, so the count is what catches a region the table does not
  // list.
  ASSERT_EQ(atlas->regions().size(), std::size(cases));
  for (const RegionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const AtlasRegion* region = atlas->findRegion(c.name);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->page->name, c.page);
    EXPECT_FLOAT_EQ(region->x, c.x);
    EXPECT_FLOAT_EQ(region->y, c.y);
    EXPECT_FLOAT_EQ(region->width, c.width);
    EXPECT_FLOAT_EQ(region->height, c.height);
    EXPECT_EQ(region->rotate, c.rotate);
    EXPECT_FLOAT_EQ(region->u, c.u);
    EXPECT_FLOAT_EQ(region->v, c.v);
    EXPECT_FLOAT_EQ(region->u2, c.u2);
    EXPECT_FLOAT_EQ(region->v2, c.v2);
    EXPECT_FLOAT_EQ(region->originalWidth, c.originalWidth);
    EXPECT_FLOAT_EQ(region->originalHeight, c.originalHeight);
    EXPECT_FLOAT_EQ(region->offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(region->offsetY, c.offsetY);
    EXPECT_EQ(region->index, c.index);
  }
  EXPECT_EQ(atlas->findRegion("nothing"), nullptr);
}

// The text the toolkit generates to show one picture in a slot: a leading
// empty line, no page size, float sizes, and an empty directory.
TEST(Atlas, ReadsGeneratedSingleRegionText) {
  FakePages pages(100, 50);
  const char* text =
      "\n_slotTextureKey_\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\nkqattachment\n"
      "  rotate: false\n  xy: 0, 0\n  size: 100.000000, 50.000000\n  orig: 100.000000, 50.000000\n"
      "  offset: 0, 0\n  index: -1\n";
  auto atlas = Atlas::createFromText(text, "");
  ASSERT_TRUE(atlas);
  ASSERT_EQ(pages.paths.size(), 1u);
  EXPECT_EQ(pages.paths[0], "_slotTextureKey_");  // the bare page name
  const AtlasRegion* region = atlas->findRegion("kqattachment");
  ASSERT_TRUE(region);
  // The text gives no page size, so 100 by 50 comes from the texture function, and the region's
  // far corner lands on 100/100 and 50/50.
  EXPECT_EQ(region->page->width, 100);
  EXPECT_EQ(region->page->height, 50);
  EXPECT_FLOAT_EQ(region->width, 100);
  EXPECT_FLOAT_EQ(region->u2, 1);
  EXPECT_FLOAT_EQ(region->v2, 1);
}

TEST(Atlas, DisposalReleasesPageTextures) {
  // A weak reference does not add to the count, so the test can watch the texture without keeping
  // it alive.
  engine::WeakRef<FakeTexture> texture;
  engine::skeleton::setPageTextureFunction([&](AtlasPage& page, const std::string&) {
    auto* made = new FakeTexture();
    texture = made;
    page.setTexture(made, 16, 16);
    // The creator holds the first reference and setTexture adds the page's; dropping the creator's
    // leaves the count of 1 expected below.
    made->release();
  });
  auto atlas = Atlas::createFromText("page.png\nregion\n  xy: 0, 0\n  size: 4, 4\n", "assets");
  // The function writes to a local by reference, so it has to be removed before this test returns.
  engine::skeleton::setPageTextureFunction({});
  ASSERT_TRUE(atlas);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->referenceCount(), 1);  // only the page holds it
  atlas.reset();
  EXPECT_TRUE(texture.expired());
}

TEST(Atlas, MissingPagePictureKeepsTheRegions) {
  LogLines log;
  auto atlas = Atlas::createFromText("\nmissing.png\nsize: 8, 8\nr\n  xy: 0, 0\n  size: 4, 4\n", "");
  ASSERT_TRUE(atlas);
  EXPECT_FALSE(atlas->pages()[0]->texture);
  EXPECT_TRUE(log.contains("missing.png"));
  // Without a texture the divisor is the page's own size line: (0 + 4) / 8 = 0.5.
  EXPECT_FLOAT_EQ(atlas->findRegion("r")->u2, 0.5f);
}

TEST(Atlas, RefusesMalformedText) {
  const char* cases[] = {
      "",
      "\n\n",
      "  xy: 0, 0\n",                            // a setting before any page
      "page.png\nsize: wide, 8\n",               // page size not numbers
      "page.png\nr\n  xy: 1\n",                  // too few numbers
      "page.png\nr\n  xy: 1, two\n",
      "page.png\nr\n  rotate: maybe\n",
      "page.png\nr\n  size: 4, 4\n  xy: 0,",     // truncated mid-line
      "page.png\nr\n  orig: 1e99999, 2\n",       // out of range
      "page.png\nsize: 1e20, 8\n",               // not an int
      "page.png\nr\n  index: -3e10\n",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // A fresh capture for each text starts the count at 0, so an error from one case cannot
    // satisfy the next.
    LogLines log;
    EXPECT_EQ(Atlas::createFromText(text, ""), nullptr);
    EXPECT_GT(log.errors, 0);
  }
}

TEST(Atlas, MissingFileIsRefused) {
  LogLines log;
  EXPECT_EQ(Atlas::createFromFile(skeleton_test::fixturePath("absent.atlas")), nullptr);
  EXPECT_TRUE(log.contains("absent.atlas"));
}

}  // namespace
