// The glyphs a font face has measured and rendered, by pixel size and code
// point, so that each glyph goes through FreeType once per size. The cache
// holds at most `capacity` glyphs over all sizes and starts over when full,
// which bounds its memory whatever text the game shows. Owned by its face;
// engine thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// A glyph's coverage bitmap.
struct GlyphBitmap {
  const uint8_t* coverage = nullptr;  // rows top to bottom, `pitch` bytes apart
  int width = 0;
  int rows = 0;
  int pitch = 0;
  int left = 0;  // from the pen position to the bitmap's left edge
  int top = 0;   // from the baseline up to the bitmap's top row
};

struct CachedGlyph {
  float advance = 0;
  uint32_t index = 0;  // the face's glyph index (kerning pairs are looked up by it)
  bool rendered = false;  // false when FreeType gave no grey bitmap
  int width = 0;
  int rows = 0;
  int left = 0;
  int top = 0;
  std::vector<uint8_t> coverage;  // width × rows, rows top to bottom

  GlyphBitmap bitmap() const { return {coverage.data(), width, rows, width, left, top}; }
};

class GlyphCache {
 public:
  static constexpr size_t DEFAULT_CAPACITY = 4096;

  // The glyph of `cp` at `size26` (a pixel size in 1/64 pixel), or null.
  const CachedGlyph* find(int64_t size26, char32_t cp) const;
  // A new empty entry for (size26, cp) to fill in; when the cache is full it
  // is emptied first, so earlier references are then no longer valid.
  CachedGlyph& add(int64_t size26, char32_t cp);

  size_t size() const { return glyphs_.size(); }
  size_t capacity() const { return capacity_; }
  // At least 1. Shrinking below the current size empties the cache.
  void setCapacity(size_t capacity);
  void clear() { glyphs_.clear(); }

 private:
  static uint64_t keyOf(int64_t size26, char32_t cp) {
    return (static_cast<uint64_t>(size26) << 32) | static_cast<uint64_t>(cp);
  }

  size_t capacity_ = DEFAULT_CAPACITY;
  std::unordered_map<uint64_t, CachedGlyph> glyphs_;
};

}  // namespace engine
