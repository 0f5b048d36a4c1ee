// One TrueType font file opened through FreeType, and the cache that keeps
// each file open once. The face measures text at its current pixel size
// (as TextMetrics) and renders single glyphs. The cache owns the faces and
// the FreeType library; labels borrow faces while they lay out and render.
// Engine thread only (FreeType's library object is not thread-safe).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/TextMetrics.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

// A rendered glyph's coverage bitmap, valid until the face renders again.
struct GlyphBitmap {
  const uint8_t* coverage = nullptr;  // rows top to bottom, `pitch` bytes apart
  int width = 0;
  int rows = 0;
  int pitch = 0;
  int left = 0;  // from the pen position to the bitmap's left edge
  int top = 0;   // from the baseline up to the bitmap's top row
};

class FontFace : public TextMetrics {
 public:
  ~FontFace() override;
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Selects the pixel size (1 pixel per point) for the following calls.
  bool setPixelSize(float size);
  float pixelSize() const { return pixelSize_; }

  float advance(char32_t cp) const override;
  float kerning(char32_t left, char32_t right) const override;
  float lineHeight() const override;
  // Distance from a line's top to its baseline.
  float ascender() const;

  // Renders `cp` into the face's glyph slot; false when FreeType fails.
  bool renderGlyph(char32_t cp, GlyphBitmap& out) const;

  const std::string& path() const { return path_; }

 private:
  friend class FontFaceCache;
  FontFace() = default;

  FT_FaceRec_* face_ = nullptr;
  std::string path_;
  std::vector<unsigned char> fileData_;  // FreeType reads the face from here while it is open
  float pixelSize_ = 0;
};

class FontFaceCache {
 public:
  static FontFaceCache& shared();
  ~FontFaceCache();

  // The open face of the font file `path` (an asset name or an absolute
  // path, read through FileUtils), or null when the file is missing or not a
  // font (logged once per failing path).
  FontFace* face(const std::string& path);
  void clear() { faces_.clear(); }

 private:
  FontFaceCache();
  std::unique_ptr<FontFace> open(const std::string& path);

  FT_LibraryRec_* library_ = nullptr;
  // A null entry remembers a file that failed, so it is not retried per label.
  std::unordered_map<std::string, std::unique_ptr<FontFace>> faces_;
};

}  // namespace engine
