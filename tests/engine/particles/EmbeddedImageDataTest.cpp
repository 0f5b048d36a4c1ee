/*
 * Exercises the two stages that turn a picture embedded as text into bytes: base64 decoding, then
 * unpacking of gzip or zlib data, with plain data passed through. The helpers build the inputs the
 * opposite way, compressing with zlib and then encoding, so a round trip must return the original
 * bytes. Damaged input has to fail with a reason and leave no output.
 */
#include "engine/particles/EmbeddedImageData.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::string encodeBase64(const std::vector<uint8_t>& bytes) {
  static const char* ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes form 24 bits, cut into four 6-bit symbols; absent bytes count as zero and their
    // symbols become '='. The single byte 0xF0 gives 60 and 0, which is "8A==".
    uint32_t chunk = uint32_t{bytes[i]} << 16;
    if (i + 1 < bytes.size()) chunk |= uint32_t{bytes[i + 1]} << 8;
    if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
    out += ALPHABET[(chunk >> 18) & 63];
    out += ALPHABET[(chunk >> 12) & 63];
    out += i + 1 < bytes.size() ? ALPHABET[(chunk >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? ALPHABET[chunk & 63] : '=';
  }
  return out;
}

// Compresses with a zlib (windowBits 15) or gzip (15 + 16) header.
std::vector<uint8_t> compress(const std::vector<uint8_t>& data, int windowBits) {
  z_stream s{};
  EXPECT_EQ(deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // Sized so that one deflate call with Z_FINISH can complete; with too little room it would not
  // return Z_STREAM_END.
  std::vector<uint8_t> out(deflateBound(&s, data.size()) + 32);
  s.next_in = const_cast<Bytef*>(data.data());
  s.avail_in = static_cast<uInt>(data.size());
  s.next_out = out.data();
  s.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
  // Cuts the buffer from its estimated size to the bytes actually written.
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

// Has the PNG signature but no real picture behind it, which is enough because the tests compare
// bytes and decode no image. The long repeating filler compresses to a small fraction, so
// unpacking must produce far more than it is given.
std::vector<uint8_t> fakePng() {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 300000; ++i) png.push_back(static_cast<uint8_t>(i % 7));
  return png;
}

TEST(EmbeddedImageData, Base64RoundTripsEveryTailLength) {
  // Lengths 0 to 5 cover each remainder modulo 3, both alone and after a full group.
  for (size_t n : {0u, 1u, 2u, 3u, 4u, 5u}) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(0xF0 + i));
    // A leftover byte shows that decoding replaces the output rather than appending to it.
    std::vector<uint8_t> out = {1};
    ASSERT_TRUE(decodeBase64(encodeBase64(bytes), out)) << n;
    EXPECT_EQ(out, bytes) << n;
  }
  std::vector<uint8_t> out;
  // Line breaks inside and after the text are skipped.
  EXPECT_TRUE(decodeBase64("SGVs\nbG8=\r\n", out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "Hello");
  EXPECT_TRUE(decodeBase64("SGVsbG8", out)) << "padding is optional";
  EXPECT_FALSE(decodeBase64("SGV*bG8=", out));
  EXPECT_FALSE(decodeBase64("SG=Vs", out)) << "data after padding";
  // One symbol carries 6 bits, too few for a byte.
  EXPECT_FALSE(decodeBase64("S", out));
}

TEST(EmbeddedImageData, UnpacksGzipZlibAndPlainPictures) {
  const std::vector<uint8_t> png = fakePng();
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"gzip", compress(png, 15 + 16)},
      {"zlib", compress(png, 15)},
      {"plain", png},
  };
  for (const auto& [name, payload] : cases) {
    std::vector<uint8_t> out;
    std::string error;
    // No format is passed in, so the kind of packing has to be recognised from the bytes
    // themselves.
    ASSERT_TRUE(unpackEmbeddedImage(encodeBase64(payload), out, error)) << name << ": " << error;
    EXPECT_EQ(out, png) << name;
  }
}

TEST(EmbeddedImageData, DamagedDataFailsWithAReason) {
  std::vector<uint8_t> gzip = compress(fakePng(), 15 + 16);
  const std::vector<uint8_t> truncated(gzip.begin(), gzip.begin() + static_cast<long>(gzip.size() / 2));
  std::vector<uint8_t> corrupted = gzip;
  // Starts past the 10-byte gzip header written by zlib, so the data is still recognised as gzip
  // and the failure comes from its compressed body.
  for (size_t i = 20; i < 60; ++i) corrupted[i] ^= 0x5A;
  for (const auto& payload : {truncated, corrupted}) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(unpackEmbeddedImage(encodeBase64(payload), out, error));
    EXPECT_FALSE(error.empty());
    // Whatever was unpacked before the damage was noticed must not reach the caller.
    EXPECT_TRUE(out.empty());
  }
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_FALSE(unpackEmbeddedImage("not base64!", out, error));
  EXPECT_FALSE(unpackEmbeddedImage("", out, error));
}

}  // namespace
}  // namespace engine
