// A layout of the asset pack, with the street princess placed by a layout
// skeleton node, drawn into a design-size render texture; the picture is
// saved as layout-asset-pack.png in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/image/Image.h"
#include "engine/scene/Director.h"
#include "engine/sprite/RenderTexture.h"
#include "toolkit/KQSprite.h"
#include "toolkit/layout/LayoutTestSupport.h"
#include "toolkit/skeleton/KQSkeletonAnimation.h"

namespace {

// Adds the built asset pack to the layout fixture and turns a node tree into pixels that a test
// can compare.
class AssetPackLayoutTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    // Skipping inside SetUp leaves this method at once and keeps the test body from running, so a
    // build without the pack does not fail.
    if (!std::filesystem::exists(std::filesystem::path(VELMORA_ASSET_DIR) / "games/game004.json")) {
      GTEST_SKIP() << "the asset pack is not built";
    }
    // Added to the fixture's own paths instead of replacing them, because the test also loads a
    // layout written to folder_.
    engine::FileUtils::shared().addSearchPath(VELMORA_ASSET_DIR);
  }
  // Draws `root` at design size; the pixels, bottom row first.
  engine::RefPtr<engine::Image> draw(engine::Node& root, const std::string& saveAs = "") {
    engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(768, 1024);
    EXPECT_NE(target, nullptr);
    // The clear colour is opaque black, so a pixel that nothing covers reads as 0, 0, 0, 255, the
    // value the background check rules out.
    target->beginWithClear(*renderer, {0, 0, 0, 1});
    target->visitNode(root);
    target->end();
    if (!saveAs.empty()) target->saveToFile(saveAs, false);
    return target->newImage(false);
  }
  static engine::Color4B at(const engine::Image& image, int x, int y) {
    // Rows are packed at four bytes a pixel: (384, 600) in a picture 768 wide starts at byte (600
    // * 768 + 384) * 4 = 1844736. Nothing checks the range, so the caller must stay inside the
    // picture.
    const uint8_t* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

TEST_F(AssetPackLayoutTest, GameLayoutAndStreetPrincessDraw) {
  KQLayerJson* game = KQLayerJson::create("games/game004.json");
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->getSubSpriteByKey("pillow"), nullptr);
  ASSERT_NE(game->getSubSpriteByKey("bg")->getTexture(), nullptr);
  ASSERT_NE(game->getSubLabelByKey("label"), nullptr);

  // The custom property is JSON stored as text within JSON, which is why its inner quotes are
  // escaped even in a raw string.
  std::ofstream(folder_ / "princess.json")
      << R"({"widgetTree":{"classname":"Panel","options":{"width":768,"height":1024,"anchorPointX":0,"anchorPointY":0},)"
      << R"("children":[{"classname":"TNSpineView","options":{"name":"princess","x":384,"y":150,)"
      << R"("customProperty":"{\"JsonFile\":\"show/street/skeleton/skeleton.json\",)"
      << R"(\"AtlasFile\":\"show/street/skeleton/skeleton.atlas\",\"Skin\":\"white\",\"Animation\":\"standby\",\"AniLoop\":true}"}}]}})";
  KQLayerJson* princess = KQLayerJson::create("princess.json");
  ASSERT_NE(princess, nullptr);
  KQSkeletonAnimation* girl = princess->getSubSkeletonByKey("princess");
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->getPlayingAnimationName(0), "standby");
  // No director frame runs in this test, so the animation is moved half a second on by hand.
  girl->update(0.5f);

  engine::RefPtr<engine::Node> root = engine::Node::create();
  root->addChild(game);
  // Drawn before the princess is added, so that she is what sets the two pictures apart.
  const engine::RefPtr<engine::Image> without = draw(*root);
  root->addChild(princess, 10);
  const std::string shot = std::string(VELMORA_BUILD_DIR) + "/layout-asset-pack.png";
  const engine::RefPtr<engine::Image> with = draw(*root, shot);
  EXPECT_TRUE(std::filesystem::exists(shot));

  // The background covers the screen.
  EXPECT_EQ(at(*without, 384, 600).a, 255);
  EXPECT_NE(at(*without, 384, 600), (engine::Color4B{0, 0, 0, 255}));
  // The princess changes what is drawn over her bounding box.
  const engine::Rect box = girl->getContentRectInWorld();
  ASSERT_GT(box.size.width, 50);
  int changed = 0;
  // Samples every tenth pixel, starting 5 inside the box; the width check above leaves about four
  // columns or more.
  for (int y = static_cast<int>(box.minY()) + 5; y < static_cast<int>(box.maxY()) - 5; y += 10) {
    for (int x = static_cast<int>(box.minX()) + 5; x < static_cast<int>(box.maxX()) - 5; x += 10) {
      // The box may reach beyond the picture, where at() would read outside the pixel data.
      if (x < 0 || y < 0 || x >= 768 || y >= 1024) continue;
      changed += !(at(*without, x, y) == at(*with, x, y));
    }
  }
  // Her box also has see-through parts, so only some samples need to change, yet more than a few
  // stray ones.
  EXPECT_GT(changed, 20);
}

}  // namespace
