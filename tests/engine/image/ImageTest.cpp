/*
 * Exercises Image: decoding PNG and JPEG from files and memory, refusing damaged or oversized
 * input, saving, and changing pixels in place. Tests build small pictures from raw RGBA bytes or
 * load fixtures, then compare single pixels through pixelAt. Refusals are checked inside a
 * LogCapture, which shows that a failure gives null or false and a single log line. The side and
 * pixel limits are static and shared by all tests, so the fixture puts them back after each one.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include <filesystem>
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

// Rows are packed with four bytes a pixel and no padding, top row first. In a picture 3 wide,
// pixel (1, 1) starts at byte (1 * 3 + 1) * 4 = 16. The caller keeps x and y inside the picture.
std::vector<uint8_t> pixelAt(const Image& image, int x, int y) {
  const uint8_t* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Collects the log lines written while it lives.
class LogCapture {
 public:
  // The hook holds this, so the object must stay where it is until its destructor takes the hook
  // away.
  LogCapture() {
    engine::setLogQuiet(true);
    engine::setLogHook([this](engine::LogLevel, std::string_view, std::string_view m) { lines.emplace_back(m); });
  }
  // Sets an empty hook and does not put an earlier one back, so captures must follow one another
  // and not nest. That is why loops open a new one inside each pass.
  ~LogCapture() {
    engine::setLogHook({});
    engine::setLogQuiet(false);
  }
  std::vector<std::string> lines;
};

// A file that cannot be opened gives an empty vector, so callers check the size before they index
// into it.
std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites length bytes in place, the most significant first: 8000 is 0x1f40, so with length 2
// it becomes 1f 40. The bytes from at to at + length must already exist.
void putBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int length) {
  for (int i = 0; i < length; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * (length - 1 - i)));
}

class ImageTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::AutoreleasePool::shared().drain();
    Image::setMaxSide(Image::MAX_SIDE);
    Image::setPixelBudget(Image::DEFAULT_PIXEL_BUDGET);
  }
  // The bytes of a JPEG of seeded noise (so its scan is long and every cut lands inside it).
  std::vector<uint8_t> noiseJpeg(int side) {
    // The fixed seed gives the same pixels on every run. The alpha bytes are random too, but a
    // JPEG stores no alpha.
    std::mt19937 random(7);
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4);
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(random());
    RefPtr<Image> image(Image::createWithRGBA(side, side, pixels.data(), true));
    const std::string path = tempPath("noise.jpg");
    EXPECT_TRUE(image->saveToFile(path));
    return readFile(path);
  }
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
  // The values are premultiplied: full green at alpha 128 is held as 255 * 128 / 255 = 128, and
  // white at alpha 64 as four times 64.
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
  // Data from memory has no path, so the name passed here is what the log line must show.
  EXPECT_EQ(Image::createWithData(text, sizeof text, "notes.txt"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("notes.txt"), std::string::npos);
}

TEST_F(ImageTest, CorruptOrTruncatedJpegGivesNullAndOneLine) {
  const std::vector<uint8_t> whole = noiseJpeg(64);
  // Makes sure the file is long enough for the cuts below to land in the scan and not in the
  // headers.
  ASSERT_GT(whole.size(), 1000u);
  {
    // The undamaged bytes must decode first, or the refusals below could be due to a bad source
    // picture.
    RefPtr<Image> intact(Image::createWithData(whole.data(), whole.size(), "intact.jpg"));
    ASSERT_TRUE(intact);
  }
  std::vector<uint8_t> cut(whole.begin(), whole.begin() + whole.size() * 6 / 10);
  std::vector<uint8_t> marker = whole;  // a restart marker in the middle of the scan
  // Only two bytes change and the length stays the same, so the headers are intact and the fault
  // lies in the compressed data alone.
  marker[whole.size() / 2] = 0xff;
  marker[whole.size() / 2 + 1] = 0xd3;
  std::vector<uint8_t> noEnd(whole.begin(), whole.end() - 2);  // no end-of-image marker
  // The first pair fixes the element type of the list, which lets the later braces convert to it.
  for (const auto& [name, bytes] : {std::pair{"cut.jpg", cut}, {"marker.jpg", marker}, {"noend.jpg", noEnd}}) {
    LogCapture log;
    EXPECT_EQ(Image::createWithData(bytes.data(), bytes.size(), name), nullptr) << name;
    ASSERT_EQ(log.lines.size(), 1u) << name;
    EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
  }
}

TEST_F(ImageTest, PicturesBeyondTheLimitsAreRefusedFromTheirHeader) {
  // A PNG whose header claims 16384 x 16384 (1 GiB of pixels), its CRC mended.
  std::vector<uint8_t> png = readFile(FIXTURES + "rgba3x2.png");
  // 33 bytes are the 8 of the signature and the whole header chunk: 4 for its length, 4 for its
  // type, 13 of data and 4 of CRC.
  ASSERT_GT(png.size(), 33u);
  // The header data starts at 8 + 4 + 4 = 16 with the width, and the height follows at 20.
  putBigEndian(png, 16, 16384, 4);
  putBigEndian(png, 20, 16384, 4);
  // The CRC covers the chunk's type and data, 4 + 13 = 17 bytes from offset 12, so it is computed
  // after both sizes are written. With the old CRC the file could be refused as corrupt instead of
  // too large.
  putBigEndian(png, 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)), 4);
  // A JPEG whose frame header claims 8000 x 8000 (256 MB) over a 64 x 64 scan.
  std::vector<uint8_t> jpeg = noiseJpeg(64);
  // The search starts behind the two-byte start marker and looks for the baseline frame header, ff
  // c0. After the marker come two bytes of length and one of precision, so the height is at +5 and
  // the width at +7. The last byte written is at +8, hence the bound of frame + 9.
  size_t frame = 2;
  while (frame + 9 < jpeg.size() && !(jpeg[frame] == 0xff && jpeg[frame + 1] == 0xc0)) ++frame;
  ASSERT_LT(frame + 9, jpeg.size());
  putBigEndian(jpeg, frame + 5, 8000, 2);
  putBigEndian(jpeg, frame + 7, 8000, 2);
  for (const auto& [name, bytes] : {std::pair{"tall.png", png}, {"tall.jpg", jpeg}}) {
    LogCapture log;
    EXPECT_EQ(Image::createWithData(bytes.data(), bytes.size(), name), nullptr) << name;
    ASSERT_EQ(log.lines.size(), 1u) << name;
    EXPECT_NE(log.lines[0].find("too large"), std::string::npos) << log.lines[0];
  }
}

// Decompression bombs found by fuzzing (a 238-byte progressive JPEG that
// declares 12336 x 12336, a PNG of 16384 x 16384): refused, too large or
// corrupt, with one line naming the file, before any pixel is decoded.
TEST_F(ImageTest, FuzzedBombsAreRefusedFromTheirHeader) {
  const std::filesystem::path folder = std::string(VELMORA_TEST_FIXTURES) + "/regressions/image";
  int bombs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const std::vector<uint8_t> bytes = readFile(entry.path().string());
    LogCapture log;
    EXPECT_EQ(RefPtr<Image>(Image::createWithData(bytes.data(), bytes.size(), name.c_str())), nullptr) << name;
    ASSERT_EQ(log.lines.size(), 1u) << name;
    EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
    ++bombs;
  }
  // An empty folder would let the loop pass without checking anything.
  EXPECT_GT(bombs, 0) << "no inputs in " << folder;
}

TEST_F(ImageTest, ReadSizeTakesTheHeaderAloneAndRefusesWhatDecodingWouldFromIt) {
  RefPtr<Image> small(Image::createWithRGBA(5, 4, nullptr, true));
  const std::string jpg = tempPath("small.jpg");
  ASSERT_TRUE(small->saveToFile(jpg));
  // A PNG cut inside its pixel data still has its size in the header.
  const struct {
    std::string path;
    int width, height;
  } sized[] = {{FIXTURES + "rgba3x2.png", 3, 2}, {jpg, 5, 4}, {FIXTURES + "truncated.png", 3, 2}};
  for (const auto& picture : sized) {
    int width = 0, height = 0;
    EXPECT_TRUE(Image::readSize(picture.path, width, height)) << picture.path;
    EXPECT_EQ(width, picture.width) << picture.path;
    EXPECT_EQ(height, picture.height) << picture.path;
  }
  const std::string notes = tempPath("notes.png");
  std::ofstream(notes) << "not a picture at all";
  for (const std::string& path : {FIXTURES + "garbage.jpg", FIXTURES + "huge.png", FIXTURES + "missing.png", notes}) {
    LogCapture log;
    // -1 can never be a real size, so it shows whether a failed call wrote to its output.
    int width = -1, height = -1;
    EXPECT_FALSE(Image::readSize(path, width, height)) << path;
    EXPECT_EQ(width, -1) << "left untouched";
    ASSERT_EQ(log.lines.size(), 1u) << path;
    EXPECT_NE(log.lines[0].find(std::filesystem::path(path).filename().string()), std::string::npos) << log.lines[0];
  }
}

TEST_F(ImageTest, SideAndPixelBudgetApplyToEveryPicture) {
  LogCapture log;
  // The budget counts pixels and includes its limit: 10 x 10 = 100 passes, 11 x 10 = 110 does not.
  Image::setPixelBudget(100);
  EXPECT_TRUE(RefPtr<Image>(Image::createWithRGBA(10, 10, nullptr, true)));
  EXPECT_FALSE(RefPtr<Image>(Image::createWithRGBA(11, 10, nullptr, true)));
  EXPECT_TRUE(RefPtr<Image>(Image::createWithFile(FIXTURES + "rgba3x2.png")));
  // The fixture has 3 * 2 = 6 pixels, one more than this allows.
  Image::setPixelBudget(5);
  EXPECT_FALSE(RefPtr<Image>(Image::createWithFile(FIXTURES + "rgba3x2.png")));
  // The budget is restored first, so that the next refusal can only come from the side limit,
  // which 3 exceeds and 2 just meets.
  Image::setPixelBudget(Image::DEFAULT_PIXEL_BUDGET);
  Image::setMaxSide(2);
  EXPECT_FALSE(RefPtr<Image>(Image::createWithFile(FIXTURES + "rgba3x2.png")));
  EXPECT_TRUE(RefPtr<Image>(Image::createWithRGBA(2, 2, nullptr, true)));
  Image::setMaxSide(1 << 20);  // never beyond what GL textures can be
  EXPECT_EQ(Image::getMaxSide(), Image::MAX_SIDE);
  // One line for each refusal above: 110 pixels, 6 pixels, and a side of 3. Clamping the side
  // limit logs nothing.
  EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(ImageTest, PngRoundTripKeepsStoredBytesAndAlpha) {
  // The first pixel comes back premultiplied: 200 * 128 / 255 = 100.4 gives 100, and likewise 100
  // gives 50 and 50 gives 25. The second is opaque, so its colours stay as they are.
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
  // The colours are already premultiplied, and dropping the alpha does not divide them by it: 10
  // stays 10 and does not become 10 * 255 / 40 = 64.
  const uint8_t pixels[4] = {10, 20, 30, 40};
  RefPtr<Image> image(Image::createWithRGBA(1, 1, pixels, true));
  // The upper-case extension checks that the format is chosen without regard to case.
  const std::string png = tempPath("opaque.png"), jpg = tempPath("opaque.JPG");
  ASSERT_TRUE(image->saveToFile(png, false));
  ASSERT_TRUE(image->saveToFile(jpg));
  RefPtr<Image> fromPng(Image::createWithFile(png));
  RefPtr<Image> fromJpg(Image::createWithFile(jpg));
  ASSERT_TRUE(fromPng && fromJpg);
  EXPECT_EQ(pixelAt(*fromPng, 0, 0), (std::vector<uint8_t>{10, 20, 30, 255}));
  const std::vector<uint8_t> j = pixelAt(*fromJpg, 0, 0);
  // JPEG is lossy, so the colours may be a little off; the alpha must be exactly 255.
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
  // The folder is writable here, so only the extension can be the reason. The two calls below have
  // a known extension but no folder, one for each format.
  EXPECT_FALSE(image->saveToFile(tempPath("picture.bmp")));
  EXPECT_FALSE(image->saveToFile("/nonexistent-folder/picture.png"));
  EXPECT_FALSE(image->saveToFile("/nonexistent-folder/picture.jpg"));
  EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(ImageTest, FlipRowsTurnsThePictureUpsideDown) {
  // With three rows the middle one must stay in place while the outer two change places.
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
  // A second pass over the colours would turn 51 into 51 * 51 / 255 = 10, so the image has to
  // remember that it is premultiplied.
  image->premultiplyAlpha();
  EXPECT_EQ(pixelAt(*image, 0, 0), (std::vector<uint8_t>{51, 20, 0, 51}));
}

}  // namespace
