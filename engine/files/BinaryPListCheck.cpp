/*
 * Scans the strings of a binary property list without building any objects. The trailer gives the
 * object count and the place and entry width of the offset table; each offset leads to an object
 * whose first byte holds its type and a short length. Sizes and offsets come from the data, so
 * they are checked against the buffer before use.
 */
#include "engine/files/BinaryPListCheck.h"

#include <cstring>

namespace engine {

namespace {

constexpr size_t kHeaderSize = 8;
constexpr size_t kTrailerSize = 32;
constexpr uint8_t kAsciiString = 0x5;
constexpr uint8_t kUtf16String = 0x6;
constexpr uint8_t kIntMarker = 0x1;
constexpr uint8_t kLongLength = 0xF;

// A big-endian unsigned integer of `width` bytes (1 to 8) at `at`; false past the end.
bool readBigEndian(const uint8_t* data, size_t size, uint64_t at, size_t width, uint64_t& out) {
  // `at > size` is tested first so that the subtraction cannot wrap.
  if (width == 0 || width > 8 || at > size || size - at < width) return false;
  out = 0;
  for (size_t i = 0; i < width; ++i) out = (out << 8) | data[at + i];
  return true;
}

// The character count of the string object at `at` and where its characters start.
bool readLength(const uint8_t* data, size_t size, uint64_t at, uint64_t& length, uint64_t& start) {
  const uint8_t info = data[at] & 0x0F;
  if (info != kLongLength) {
    length = info;
    start = at + 1;
    return true;
  }
  if (at + 1 >= size || (data[at + 1] >> 4) != kIntMarker) return false;
  // The low four bits are a power of two: bytes 5F 10 14 mean a one-byte length of 20, with the
  // characters starting at `at` + 3. Widths above 8 are refused by readBigEndian.
  const size_t width = size_t{1} << (data[at + 1] & 0x0F);
  start = at + 2 + width;
  return readBigEndian(data, size, at + 2, width, length);
}

bool stringHasNul(const uint8_t* data, size_t size, uint64_t at) {
  const uint8_t type = data[at] >> 4;
  if (type != kAsciiString && type != kUtf16String) return false;
  uint64_t length = 0, start = 0;
  if (!readLength(data, size, at, length, start)) return false;
  const uint64_t unit = type == kUtf16String ? 2 : 1;
  // Dividing the room left avoids overflow in `length * unit`.
  if (start > size || length > (size - start) / unit) return false;
  for (uint64_t i = 0; i < length; ++i) {
    const uint8_t* c = data + start + i * unit;
    // In UTF-16 one zero byte is normal ("A" is 00 41), so both must be zero.
    if (c[0] == 0 && (unit == 1 || c[1] == 0)) return true;
  }
  return false;
}

}  // namespace

bool binaryPListHasNulInString(const uint8_t* data, size_t size) {
  if (!data || size < kHeaderSize + kTrailerSize || std::memcmp(data, "bplist00", kHeaderSize) != 0) return false;
  const uint8_t* trailer = data + size - kTrailerSize;
  const size_t offsetWidth = trailer[6];
  uint64_t objects = 0, table = 0;
  const uint64_t trailerAt = size - kTrailerSize;
  if (!readBigEndian(data, size, trailerAt + 8, 8, objects) || !readBigEndian(data, size, trailerAt + 24, 8, table)) {
    return false;
  }
  // These limits keep the whole table before the trailer, so the offset arithmetic in the loop
  // cannot overflow.
  if (offsetWidth == 0 || offsetWidth > 8 || table > trailerAt || objects > (trailerAt - table) / offsetWidth) {
    return false;
  }
  for (uint64_t i = 0; i < objects; ++i) {
    uint64_t at = 0;
    // A bad offset skips just that object. The bound also lets stringHasNul read the byte at `at`
    // unchecked.
    if (!readBigEndian(data, size, table + i * offsetWidth, offsetWidth, at) || at >= trailerAt) continue;
    if (stringHasNul(data, size, at)) return true;
  }
  return false;
}

}  // namespace engine
