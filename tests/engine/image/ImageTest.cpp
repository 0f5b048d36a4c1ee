#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "support/ScratchFolder.h"

namespace {

using engine::Image;
using engine::RefPtr;

const std::string FIXTURES = std::string(VELMORA_TEST_FIXTURES) + "/image/";

std::vector<uint8_t> pixelAt(const Image& image, int x, int y) {
  const uint8_t* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Collects the log lines written while it lives.
class LogCapture {
 public:
  LogCapture() {
    engine::setLogQuiet(true);
    engine::setLogHook([this](engine::LogLevel, std::string_view, std::string_view m) { lines.emplace_back(m); });
  }
  ~LogCapture() {
    engine::setLogHook({});
    engine::setLogQuiet(false);
  }
  std::vector<std::string> lines;
};

class ImageTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::AutoreleasePool::shared().drain(); }
  std::string tempPath(const char* name) const { return (scratch_.path() / name).string(); }

 private:
  testsupport::ScratchFolder scratch_{"velmora-image-test"};
};

TEST_F(ImageTest, PngDecodesTopRowFirstWithPremultipliedAlpha) {
  RefPtr<Image> image(Image::createWithFile(FIXTURES + "rgba3x2.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->getWidth(), 3);
  EXPECT_EQ(image->getHeight(), 2);
  EXPECT_TRUE(image->isPremultiplied());
  EXPECT_EQ(pixelAt(*image, 0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(pixelAt(*image, 1, 0), (std::vector<uint8_t>{0, 128, 0, 128}));
  EXPECT_EQ(pixelAt(*image, 2, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(pixelAt(*image, 0, 1), (std::vector<uint8_t>{0, 0, 255, 255}));
  EXPECT_EQ(pixelAt(*image, 1, 1), (std::vector<uint8_t>{64, 64, 64, 64}));
}

TEST_F(ImageTest, DecodesFromMemory) {
  std::ifstream in(FIXTURES + "rgba3x2.png", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  RefPtr<Image> image(Image::createWithData(bytes.data(), bytes.size()));
  ASSERT_TRUE(image);
  EXPECT_EQ(pixelAt(*image, 0, 1), (std::vector<uint8_t>{0, 0, 255, 255}));
}

TEST_F(ImageTest, BadFilesGiveNullAndOneLineNamingTheFile) {
  for (const char* name : {"truncated.png", "garbage.jpg", "huge.png", "missing.png"}) {
    LogCapture log;
    EXPECT_EQ(Image::createWithFile(FIXTURES + name), nullptr) << name;
    ASSERT_EQ(log.lines.size(), 1u) << name;
    EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
  }
  LogCapture log;
  const uint8_t text[] = "not a picture at all";
  EXPECT_EQ(Image::createWithData(text, sizeof text, "notes.txt"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("notes.txt"), std::string::npos);
}

TEST_F(ImageTest, PngRoundTripKeepsStoredBytesAndAlpha) {
  const uint8_t straight[8] = {200, 100, 50, 128, 1, 2, 3, 255};
  RefPtr<Image> image(Image::createWithRGBA(2, 1, straight, false));
  ASSERT_TRUE(image);
  const std::string path = tempPath("roundtrip.png");
  ASSERT_TRUE(image->saveToFile(path));
  RefPtr<Image> back(Image::createWithFile(path));
  ASSERT_TRUE(back);
  // The file holds the straight bytes; loading premultiplies them.
  EXPECT_EQ(pixelAt(*back, 0, 0), (std::vector<uint8_t>{100, 50, 25, 128}));
  EXPECT_EQ(pixelAt(*back, 1, 0), (std::vector<uint8_t>{1, 2, 3, 255}));
}

TEST_F(ImageTest, SavingWithoutAlphaMakesAnOpaqueFile) {
  const uint8_t pixels[4] = {10, 20, 30, 40};
  RefPtr<Image> image(Image::createWithRGBA(1, 1, pixels, true));
  const std::string png = tempPath("opaque.png"), jpg = tempPath("opaque.JPG");
  ASSERT_TRUE(image->saveToFile(png, false));
  ASSERT_TRUE(image->saveToFile(jpg));
  RefPtr<Image> fromPng(Image::createWithFile(png));
  RefPtr<Image> fromJpg(Image::createWithFile(jpg));
  ASSERT_TRUE(fromPng && fromJpg);
  EXPECT_EQ(pixelAt(*fromPng, 0, 0), (std::vector<uint8_t>{10, 20, 30, 255}));
  const std::vector<uint8_t> j = pixelAt(*fromJpg, 0, 0);
  EXPECT_NEAR(j[0], 10, 6);
  EXPECT_NEAR(j[1], 20, 6);
  EXPECT_NEAR(j[2], 30, 6);
  EXPECT_EQ(j[3], 255);
}

TEST_F(ImageTest, JpegKeepsAFlatColourClose) {
  std::vector<uint8_t> pixels(16 * 16 * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = 200, pixels[i + 1] = 120, pixels[i + 2] = 40, pixels[i + 3] = 255;
  }
  RefPtr<Image> image(Image::createWithRGBA(16, 16, pixels.data(), true));
  const std::string path = tempPath("flat.jpeg");
  ASSERT_TRUE(image->saveToFile(path));
  RefPtr<Image> back(Image::createWithFile(path));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->getWidth(), 16);
  const std::vector<uint8_t> p = pixelAt(*back, 8, 8);
  EXPECT_NEAR(p[0], 200, 3);
  EXPECT_NEAR(p[1], 120, 3);
  EXPECT_NEAR(p[2], 40, 3);
}

TEST_F(ImageTest, SaveRefusesUnknownExtensionsAndUnwritablePaths) {
  const uint8_t pixels[4] = {1, 2, 3, 4};
  RefPtr<Image> image(Image::createWithRGBA(1, 1, pixels, true));
  LogCapture log;
  EXPECT_FALSE(image->saveToFile(tempPath("picture.bmp")));
  EXPECT_FALSE(image->saveToFile("/nonexistent-folder/picture.png"));
  EXPECT_FALSE(image->saveToFile("/nonexistent-folder/picture.jpg"));
  EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(ImageTest, FlipRowsTurnsThePictureUpsideDown) {
  const uint8_t pixels[12] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
  RefPtr<Image> image(Image::createWithRGBA(1, 3, pixels, true));
  image->flipRows();
  EXPECT_EQ(pixelAt(*image, 0, 0)[0], 3);
  EXPECT_EQ(pixelAt(*image, 0, 1)[0], 2);
  EXPECT_EQ(pixelAt(*image, 0, 2)[0], 1);
}

TEST_F(ImageTest, PremultiplyRoundsAndRunsOnce) {
  const uint8_t pixels[4] = {255, 101, 0, 51};
  RefPtr<Image> image(Image::createWithRGBA(1, 1, pixels, false));
  image->premultiplyAlpha();
  EXPECT_EQ(pixelAt(*image, 0, 0), (std::vector<uint8_t>{51, 20, 0, 51}));
  image->premultiplyAlpha();
  EXPECT_EQ(pixelAt(*image, 0, 0), (std::vector<uint8_t>{51, 20, 0, 51}));
}

}  // namespace
