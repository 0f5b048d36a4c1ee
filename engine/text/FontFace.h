// One TrueType font file opened through FreeType, and the cache that keeps
// each file open once. The face measures text at its current pixel size
// (as TextMetrics) and renders single glyphs; both come from its glyph
// cache, so FreeType loads a glyph once per size and a size's line metrics
// are read once. The cache owns the faces and the FreeType library; labels
// borrow faces while they lay out and render. Engine thread only
// (FreeType's library object is not thread-safe).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/GlyphCache.h"
#include "engine/text/TextMetrics.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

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

  // `cp` at the current size, loaded from FreeType on first use. The
  // reference is valid until the face's next glyph lookup.
  const CachedGlyph& glyph(char32_t cp) const;

  // Glyphs loaded from FreeType since the face opened (cache misses).
  uint64_t glyphLoadCount() const { return glyphLoads_; }
  size_t cachedGlyphCount() const { return glyphs_.size(); }
  // How many glyphs the face keeps over all sizes (GlyphCache::DEFAULT_CAPACITY unless set).
  void setGlyphCapacity(size_t capacity) { glyphs_.setCapacity(capacity); }

  const std::string& path() const { return path_; }

 private:
  friend class FontFaceCache;
  FontFace() = default;

  // A pixel size's line metrics, read from FreeType once.
  struct SizeMetrics {
    int64_t size26 = 0;
    float lineHeight = 0;
    float ascender = 0;
  };
  // Sets FreeType's size to `size26` unless it is already.
  bool selectFreeTypeSize(int64_t size26) const;
  void loadGlyph(char32_t cp, CachedGlyph& out) const;

  FT_FaceRec_* face_ = nullptr;
  std::string path_;
  std::vector<unsigned char> fileData_;  // FreeType reads the face from here while it is open
  float pixelSize_ = 0;
  SizeMetrics size_;  // of pixelSize_; size26 0 when no size is usable
  std::vector<SizeMetrics> sizes_;  // every size selected so far (bounded)
  mutable int64_t freeTypeSize26_ = 0;  // the size FreeType's face is set to
  mutable GlyphCache glyphs_;
  mutable uint64_t glyphLoads_ = 0;
};

class FontFaceCache {
 public:
  static FontFaceCache& shared();
  ~FontFaceCache();

  // The open face of the font file `path` (an asset name or an absolute
  // path, read through FileUtils), or null when the file is missing or not a
  // font (logged once per failing path).
  FontFace* face(const std::string& path);
  // Closes every face, dropping its cached glyphs.
  void clear() { faces_.clear(); }

 private:
  FontFaceCache();
  std::unique_ptr<FontFace> open(const std::string& path);

  FT_LibraryRec_* library_ = nullptr;
  // A null entry remembers a file that failed, so it is not retried per label.
  std::unordered_map<std::string, std::unique_ptr<FontFace>> faces_;
};

}  // namespace engine
