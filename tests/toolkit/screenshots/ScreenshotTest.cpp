/*
 * Captures nodes, or picture files, as the "last screenshot" that KQUtils keeps between calls, and
 * checks the pixels, the saved files and the messages sent to the platform bridge. Each capture
 * that succeeds replaces the retained one, and the save calls work on whatever is retained, so a
 * test captures first and saves afterwards. The recording bridge supplies the folder answers and
 * logs the requests, and the test clock fixes the date that goes into album file names. The final
 * test checks the alpha arithmetic of KQGraphics on single pixels, without the GL fixture.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/BridgeActions.h"
#include "engine/scene/ColorLayer.h"
#include "toolkit/KQGraphics.h"
#include "toolkit/ToolkitGLTest.h"

namespace {

// Binary mode keeps the bytes exact for the comparisons below. A file that cannot be opened reads
// as an empty string, so the two format checks answer false for it.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// rfind with position 0 can match only at the very start, which makes it a prefix test. The three
// bytes are the start of every JPEG stream.
bool isJpeg(const std::string& path) { return readBytes(path).rfind("\xFF\xD8\xFF", 0) == 0; }
bool isPng(const std::string& path) { return readBytes(path).rfind("\x89PNG", 0) == 0; }

class ScreenshotTest : public ToolkitGLTest {
 protected:
  // The retained screenshot outlives a test unless it is released, and it holds a texture, so it
  // goes before the base class takes its own set-up down.
  void TearDown() override {
    KQUtils::releaseLastScreenShot();
    ToolkitGLTest::TearDown();
  }
  // A 40 x 30 layer of one premultiplied colour.
  engine::ColorLayer* colorLayer(engine::Color4B color) {
    engine::ColorLayer* layer = engine::ColorLayer::create(color, 40, 30);
    engine::Director::shared().getRunningScene()->addChild(layer);
    return layer;
  }
  std::string path(const char* name) { return (folder_ / name).string(); }
};

TEST_F(ScreenshotTest, CaptureDrawsTheNodeIntoTheLastScreenshot) {
  engine::ColorLayer* layer = colorLayer({255, 0, 0, 255});
  engine::Texture* texture = KQUtils::captureScreen(layer, {0, 0, 20, 10}, false);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getContentSize(), engine::Size(20, 10));
  EXPECT_EQ(KQUtils::getLastScreenShotTexture(), texture);
  engine::Image* image = KQUtils::getLastScreenShotImage();
  ASSERT_NE(image, nullptr);
  // The first pixel's red and alpha: the opaque red layer covers the whole captured area.
  EXPECT_EQ(image->getData()[0], 255);
  EXPECT_EQ(image->getData()[3], 255);
  EXPECT_EQ(layer->getPosition(), engine::Vec2(0, 0)) << "the node is put back";

  // A different size makes the replacement visible in the image as well as in the texture.
  engine::Texture* second = KQUtils::captureScreen(layer, {0, 0, 8, 8}, false);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(KQUtils::getLastScreenShotTexture(), second);
  EXPECT_EQ(KQUtils::getLastScreenShotImage()->getWidth(), 8);

  // An area outside the node draws transparent pixels.
  KQUtils::captureScreen(layer, {100, 100, 4, 4}, false);
  EXPECT_EQ(KQUtils::getLastScreenShotImage()->getData()[3], 0);
}

// With no rectangle given, the output size follows the frame: 384 x 512 pixels here, whatever the
// size of the layer.
TEST_F(ScreenshotTest, WithoutAnAreaTheVisibleRectangleIsCapturedAtScreenScale) {
  engine::Director::shared().setFrameSize({384, 512});
  engine::ColorLayer* layer = colorLayer({0, 0, 255, 255});
  // A scale other than 1 shows whether the capture puts back the node's own value or merely resets
  // it.
  layer->setScale(3);
  ASSERT_NE(KQUtils::captureScreen(layer, true), nullptr);
  EXPECT_EQ(KQUtils::getLastScreenShotImage()->getWidth(), 384);
  EXPECT_EQ(KQUtils::getLastScreenShotImage()->getHeight(), 512);
  EXPECT_EQ(layer->getScale(), 3) << "scale restored";
}

// A width of 0.5 holds no whole pixel and counts as empty. A refused capture returns null and
// leaves the retained texture as it was, so a caller must check the result before saving, or it
// would save the older picture.
TEST_F(ScreenshotTest, AnEmptyAreaKeepsThePreviousScreenshot) {
  engine::ColorLayer* layer = colorLayer({255, 0, 0, 255});
  engine::Texture* first = KQUtils::captureScreen(layer, {0, 0, 4, 4}, false);
  EXPECT_EQ(KQUtils::captureScreen(layer, {0, 0, 0.5f, 4}, false), nullptr);
  EXPECT_EQ(KQUtils::getLastScreenShotTexture(), first);
  EXPECT_EQ(KQUtils::captureScreen(nullptr, false), nullptr);
}

TEST_F(ScreenshotTest, SavingFollowsTheKindOfLastScreenshot) {
  // Nothing has been captured yet, so there is nothing to write.
  EXPECT_FALSE(KQUtils::saveLastScreenShot(path("none.png"), false, false));

  picture("shot.png", 6, 6, {10, 20, 30, 255});
  ASSERT_NE(KQUtils::captureScreenFromFile("shot.png"), nullptr);
  // The first flag picks the format: true for JPEG, false for PNG. When the retained file already
  // has that format its bytes are copied; otherwise it is encoded anew.
  ASSERT_TRUE(KQUtils::saveLastScreenShot(path("converted.jpg"), true, false));
  EXPECT_TRUE(isJpeg(path("converted.jpg"))) << "a png file is converted for a JPEG save";
  ASSERT_TRUE(KQUtils::saveLastScreenShot(path("copied.png"), false, false));
  EXPECT_EQ(readBytes(path("copied.png")), readBytes(path("shot.png")));

  // JPEG loses detail, so encoding again could change the bytes. Equal bytes below show that the
  // file was copied.
  ASSERT_NE(KQUtils::captureScreenFromFile("converted.jpg"), nullptr);
  ASSERT_TRUE(KQUtils::saveLastScreenShot(path("again.jpg"), true, false));
  EXPECT_EQ(readBytes(path("again.jpg")), readBytes(path("converted.jpg"))) << "a jpg file is copied";

  EXPECT_FALSE(KQUtils::saveLastScreenShot(path("missing-folder/x.png"), false, false))
      << "a failed write is reported";
  KQUtils::releaseLastScreenShot();
  EXPECT_EQ(KQUtils::getLastScreenShotTexture(), nullptr);
}

// Unblending divides the colours by alpha, so doing it in place on the retained shot would change
// the second save. At alpha 255 the division changes nothing, which is why 200 comes back as 200.
TEST_F(ScreenshotTest, UnblendedSavesKeepOpaqueAndClearPixelsAndRepeatExactly) {
  engine::ColorLayer* layer = colorLayer({200, 100, 50, 255});
  KQUtils::captureScreen(layer, {0, 0, 4, 4}, false);
  ASSERT_TRUE(KQUtils::saveLastScreenShot(path("a.png"), false, true));
  ASSERT_TRUE(KQUtils::saveLastScreenShot(path("b.png"), false, true));
  EXPECT_EQ(readBytes(path("a.png")), readBytes(path("b.png"))) << "the retained shot is not unblended twice";
  engine::RefPtr<engine::Image> saved = engine::Image::createWithFile(path("a.png"));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->getData()[0], 200);
  EXPECT_EQ(saved->getData()[3], 255);
}

// The folder comes from the bridge and the file name is fixed, so a later save of the same format
// overwrites the earlier one. The returned path is the sign of success, and an empty one means
// failure.
TEST_F(ScreenshotTest, TemporaryFolderSaveNamesTheFile) {
  engine::ColorLayer* layer = colorLayer({255, 0, 0, 255});
  KQUtils::captureScreen(layer, {0, 0, 4, 4}, false);
  EXPECT_EQ(KQUtils::saveLastScreenShot(true, false), "") << "no temporary folder answered";
  bridge.textAnswers[engine::bridge::TEMPORARY_FOLDER] = folder_.string();
  EXPECT_EQ(KQUtils::saveLastScreenShot(true, false), path("screenshot.jpg"));
  EXPECT_TRUE(isJpeg(path("screenshot.jpg")));
  EXPECT_EQ(KQUtils::saveLastScreenShot(false, false), path("screenshot.png"));
  EXPECT_TRUE(isPng(path("screenshot.png")));
}

TEST_F(ScreenshotTest, AlbumSaveTellsTheGalleryOnlyAfterASuccessfulSave) {
  engine::ColorLayer* layer = colorLayer({255, 0, 0, 255});
  KQUtils::captureScreen(layer, {0, 0, 4, 4}, false);
  // Every field has a fixed width in the file name, so 9:05:07 becomes 090507 and the whole stamp
  // 20261222090507.
  clock.setLocalDateTime({2026, 12, 22, 9, 5, 7});
  EXPECT_FALSE(KQUtils::saveLastScreenShotToSystemAlbum("Velmora", true, false));
  EXPECT_EQ(bridge.actions(), std::vector<int>{engine::bridge::ALBUM_FOLDER})
      << "no album folder: nothing saved, nothing told";

  // The bridge keeps adding to its log, so it is emptied before each attempt to compare that
  // attempt alone.
  bridge.requests.clear();
  bridge.textAnswers[engine::bridge::ALBUM_FOLDER] = folder_.string();
  ASSERT_TRUE(KQUtils::saveLastScreenShotToSystemAlbum("Velmora", true, false));
  const std::string saved = path("Velmora20261222090507.jpg");
  EXPECT_TRUE(isJpeg(saved));
  // The order matters: the folder is asked for first, and the picture is announced by its full
  // path only once the file has been written, followed by the notice.
  const std::vector<RecordingBridge::Request> expected = {
      {'r', engine::bridge::ALBUM_FOLDER, 0, "Velmora"},
      {'v', engine::bridge::PICTURE_SAVED, 0, saved},
      {'v', engine::bridge::SAVED_NOTICE, 0, ""}};
  EXPECT_EQ(bridge.requests, expected);

  bridge.requests.clear();
  // Now a folder is answered but the write into it fails; the log must again stop after the folder
  // question.
  bridge.textAnswers[engine::bridge::ALBUM_FOLDER] = path("missing-folder");
  EXPECT_FALSE(KQUtils::saveLastScreenShotToSystemAlbum("Velmora", true, false));
  EXPECT_EQ(bridge.actions(), std::vector<int>{engine::bridge::ALBUM_FOLDER});
}

// Paths are compared as text, so a doubled slash would fail even though the file system would
// accept it.
TEST_F(ScreenshotTest, AFolderAnswerEndingInASlashGivesOneSeparator) {
  engine::ColorLayer* layer = colorLayer({255, 0, 0, 255});
  KQUtils::captureScreen(layer, {0, 0, 4, 4}, false);
  clock.setLocalDateTime({2026, 12, 22, 9, 5, 7});
  bridge.textAnswers[40] = folder_.string() + "/";
  EXPECT_EQ(KQUtils::saveLastScreenShot(false, false), path("screenshot.png"));
  bridge.requests.clear();
  bridge.textAnswers[5] = folder_.string() + "/";
  ASSERT_TRUE(KQUtils::saveLastScreenShotToSystemAlbum("Velmora", false, false));
  // Entry 0 is the folder question and entry 1 announces the picture; at() throws if the save
  // logged less than that.
  EXPECT_EQ(bridge.requests.at(1), (RecordingBridge::Request{'v', 17, 0, path("Velmora20261222090507.png")}));
}

TEST(KQGraphicsAlpha, BlendAndUnblendPixelTable) {
  const struct {
    uint8_t in[4];
    uint8_t blended[4];
    uint8_t unblended[4];
  } cases[] = {
      {{200, 100, 50, 255}, {200, 100, 50, 255}, {200, 100, 50, 255}},
      {{200, 100, 50, 0}, {0, 0, 0, 0}, {200, 100, 50, 0}},
      {{100, 50, 0, 128}, {50, 25, 0, 128}, {199, 99, 0, 128}},
      {{255, 10, 0, 100}, {100, 3, 0, 100}, {255, 25, 0, 100}},  // channel > alpha clamps
  };
  for (const auto& c : cases) {
    // Two images from the same input, because both operations rewrite the pixels in place.
    engine::RefPtr<engine::Image> a = engine::Image::createWithRGBA(1, 1, c.in, false);
    engine::RefPtr<engine::Image> b = engine::Image::createWithRGBA(1, 1, c.in, true);
    KQGraphics::blendAlpha(*a);
    KQGraphics::unblendAlpha(*b);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(a->getData()[i], c.blended[i]) << "blend channel " << i << " of alpha " << int(c.in[3]);
      EXPECT_EQ(b->getData()[i], c.unblended[i]) << "unblend channel " << i << " of alpha " << int(c.in[3]);
    }
  }
}

}  // namespace
