/*
 * Turns base64 text into the bytes of a picture file in two stages: the text is decoded, then the
 * result is inflated if its first two bytes look like a gzip or zlib header. Other data is passed
 * on as it is, so the picture format itself is not checked here.
 */
#include "engine/particles/EmbeddedImageData.h"

#include <zlib.h>

namespace engine {

namespace {

// Far above any particle picture; stops a damaged stream from inflating without end.
constexpr size_t MAX_INFLATED = 64u << 20;

int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// For example, 0x78 0x9C is taken as zlib: the low four bits are 8, and 0x789C is 30876, or 31 *
// 996. A PNG file starts with 0x89, whose low four bits are 9, so it is left alone.
bool isCompressed(const std::vector<uint8_t>& data) {
  if (data.size() < 2) return false;
  const bool gzip = data[0] == 0x1F && data[1] == 0x8B;
  // A zlib header: deflate method and a check sum of the first two bytes.
  const bool zlib = (data[0] & 0x0F) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
  return gzip || zlib;
}

bool inflateAll(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, std::string& error) {
  z_stream stream{};
  // 15 + 32: the largest window, and the header (gzip or zlib) detected.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) {
    error = "zlib could not start";
    return false;
  }
  stream.next_in = const_cast<Bytef*>(in.data());
  stream.avail_in = static_cast<uInt>(in.size());
  out.clear();
  std::vector<uint8_t> chunk(64 * 1024);
  int status = Z_OK;
  // The size is tested before each chunk, so the output can pass the limit by at most one chunk.
  while (status == Z_OK && out.size() < MAX_INFLATED) {
    stream.next_out = chunk.data();
    stream.avail_out = static_cast<uInt>(chunk.size());
    status = inflate(&stream, Z_NO_FLUSH);
    // avail_out is the part of the chunk left unwritten, so only fresh bytes are appended.
    out.insert(out.end(), chunk.begin(), chunk.end() - stream.avail_out);
    if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // input ended early
  }
  inflateEnd(&stream);
  // Only a stream that reached its own end counts; partial output is dropped.
  if (status != Z_STREAM_END) {
    error = out.size() >= MAX_INFLATED ? "compressed data inflates beyond the limit" : "compressed data is damaged";
    out.clear();
    return false;
  }
  return true;
}

}  // namespace

bool decodeBase64(std::string_view text, std::vector<uint8_t>& out) {
  out.clear();
  out.reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int count = 0;
  bool padded = false;
  for (const char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      padded = true;
      continue;
    }
    const int value = base64Value(c);
    // After the first '=' only whitespace and further '=' may follow.
    if (value < 0 || padded) return false;
    // Each character adds six bits, so four of them make exactly three bytes.
    bits = (bits << 6) | static_cast<uint32_t>(value);
    if (++count == 4) {
      out.push_back(static_cast<uint8_t>(bits >> 16));
      out.push_back(static_cast<uint8_t>(bits >> 8));
      out.push_back(static_cast<uint8_t>(bits));
      bits = 0;
      count = 0;
    }
  }
  if (count == 1) return false;  // six bits cannot end a byte
  // Twelve bits hold one byte and four spare bits: "TQ" gives 1232, and 1232 >> 4 is 77, the
  // letter M.
  if (count == 2) out.push_back(static_cast<uint8_t>(bits >> 4));
  // Eighteen bits hold two bytes and two spare bits, so "TWE" decodes to "Ma".
  if (count == 3) {
    out.push_back(static_cast<uint8_t>(bits >> 10));
    out.push_back(static_cast<uint8_t>(bits >> 2));
  }
  return true;
}

bool unpackEmbeddedImage(std::string_view base64, std::vector<uint8_t>& out, std::string& error) {
  std::vector<uint8_t> raw;
  // Text with no payload decodes without error but is refused here as well.
  if (!decodeBase64(base64, raw) || raw.empty()) {
    error = "textureImageData is not base64";
    return false;
  }
  if (!isCompressed(raw)) {
    out = std::move(raw);
    return true;
  }
  return inflateAll(raw, out, error);
}

}  // namespace engine
