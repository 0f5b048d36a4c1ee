/*
 * Opens font files from memory through FreeType, keeps one face per path, and answers measuring
 * and glyph requests at the size last selected. Two sizes are tracked: the one callers selected
 * and the one FreeType's face is actually set to. They can differ, because returning to a known
 * size only swaps the stored metrics, so glyph loads and kerning bring FreeType to the selected
 * size first. Callers select a size before measuring; with no usable size, advances, kerning and
 * line metrics come out as zero.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {

constexpr const char* TAG = "Font";
constexpr size_t MAX_KNOWN_SIZES = 64;

float from26Dot6(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

}  // namespace

// The destructor body runs before the members are destroyed, so the file bytes FreeType reads from
// still exist while the face is closed.
FontFace::~FontFace() {
  if (face_) FT_Done_Face(face_);
}

bool FontFace::setPixelSize(float size) {
  if (size == pixelSize_) return true;
  // Sizes are compared in 1/64 pixel, so nearly equal floats share one entry: 12.3 gives 787.2 and
  // is stored as 787.
  const int64_t size26 = std::lround(size * 64.0f);
  const auto known = std::find_if(sizes_.begin(), sizes_.end(),
                                  [size26](const SizeMetrics& metrics) { return metrics.size26 == size26; });
  // A known size leaves FreeType untouched; the next glyph miss or kerning lookup sets it.
  if (known != sizes_.end()) {
    size_ = *known;
    pixelSize_ = size;
    return true;
  }
  if (size26 <= 0 || !selectFreeTypeSize(size26)) {
    logError(TAG, "font \"%s\" cannot be set to size %.1f", path_.c_str(), static_cast<double>(size));
    // Dropping the old size makes later calls return empty glyphs and zero metrics instead of
    // values for a size the caller did not ask for.
    pixelSize_ = 0;
    size_ = SizeMetrics();
    return false;
  }
  // A label whose size is tweened selects many sizes; keep the list short.
  if (sizes_.size() >= MAX_KNOWN_SIZES) sizes_.clear();
  size_ = {size26, from26Dot6(face_->size->metrics.height), from26Dot6(face_->size->metrics.ascender)};
  sizes_.push_back(size_);
  pixelSize_ = size;
  return true;
}

bool FontFace::selectFreeTypeSize(int64_t size26) const {
  if (size26 == freeTypeSize26_) return true;
  // A width of 0 means the same as the height, and at 72 dpi one point is one pixel.
  if (FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(size26), 72, 72) != 0) {
    // Zero matches no size setPixelSize accepts, so the next request goes to FreeType again.
    freeTypeSize26_ = 0;
    return false;
  }
  freeTypeSize26_ = size26;
  return true;
}

const CachedGlyph& FontFace::glyph(char32_t cp) const {
  static const CachedGlyph NONE;
  if (pixelSize_ <= 0) return NONE;
  if (const CachedGlyph* cached = glyphs_.find(size_.size26, cp)) return *cached;
  // The entry is added before loading, so a glyph that fails to load stays cached as an empty one
  // and is not tried again at each lookup.
  CachedGlyph& added = glyphs_.add(size_.size26, cp);
  loadGlyph(cp, added);
  ++glyphLoads_;
  return added;
}

void FontFace::loadGlyph(char32_t cp, CachedGlyph& out) const {
  if (!selectFreeTypeSize(size_.size26)) return;
  out.index = FT_Get_Char_Index(face_, cp);
  if (FT_Load_Char(face_, cp, FT_LOAD_DEFAULT) != 0) return;
  const FT_GlyphSlot slot = face_->glyph;
  // The advance is stored before rendering, so a glyph without a grey bitmap still takes up its
  // width in a line.
  out.advance = from26Dot6(slot->advance.x);
  // Loading with FT_LOAD_RENDER would render the same way (its target mode is normal).
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  out.rendered = true;
  out.width = static_cast<int>(slot->bitmap.width);
  out.rows = static_cast<int>(slot->bitmap.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.coverage.resize(static_cast<size_t>(out.width) * out.rows);
  for (int row = 0; row < out.rows; ++row) {
    // FreeType's rows may be padded, while the cached rows are packed. With a width of 5 and a
    // pitch of 8, row 2 is read from byte 16 and written at byte 10.
    const uint8_t* src = slot->bitmap.buffer + static_cast<ptrdiff_t>(row) * slot->bitmap.pitch;
    std::copy(src, src + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(row) * out.width);
  }
}

float FontFace::advance(char32_t cp) const { return glyph(cp).advance; }

float FontFace::kerning(char32_t left, char32_t right) const {
  if (pixelSize_ <= 0 || !FT_HAS_KERNING(face_)) return 0;
  // The indices are copied out as numbers because the second lookup can empty the cache and
  // invalidate a reference from the first.
  const uint32_t leftIndex = glyph(left).index;
  const uint32_t rightIndex = glyph(right).index;
  FT_Vector delta{};
  // Kerning is scaled by FreeType's current size.
  if (!selectFreeTypeSize(size_.size26) ||
      FT_Get_Kerning(face_, leftIndex, rightIndex, FT_KERNING_DEFAULT, &delta) != 0) {
    return 0;
  }
  return from26Dot6(delta.x);
}

float FontFace::lineHeight() const { return pixelSize_ > 0 ? size_.lineHeight : 0; }

float FontFace::ascender() const { return pixelSize_ > 0 ? size_.ascender : 0; }

FontFaceCache& FontFaceCache::shared() {
  static FontFaceCache cache;
  return cache;
}

FontFaceCache::FontFaceCache() {
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    logError(TAG, "FreeType could not be initialised");
  }
}

FontFaceCache::~FontFaceCache() {
  faces_.clear();  // faces belong to the library and go first
  if (library_) FT_Done_FreeType(library_);
}

FontFace* FontFaceCache::face(const std::string& path) {
  auto it = faces_.find(path);
  if (it == faces_.end()) it = faces_.emplace(path, open(path)).first;
  return it->second.get();
}

std::unique_ptr<FontFace> FontFaceCache::open(const std::string& path) {
  if (!library_) return nullptr;
  // The constructor is private and open to this class as a friend, which std::make_unique is not.
  std::unique_ptr<FontFace> font(new FontFace());
  font->path_ = path;
  const FileUtils& files = FileUtils::shared();
  if (!files.isFileExist(path)) {
    logError(TAG, "font file \"%s\" not found", path.c_str());
    return nullptr;
  }
  if (!files.getFileData(path, font->fileData_)) return nullptr;  // FileUtils names the file
  FT_Face face = nullptr;
  const FT_Error error = FT_New_Memory_Face(library_, font->fileData_.data(),
                                            static_cast<FT_Long>(font->fileData_.size()), 0, &face);
  if (error != 0) {
    logError(TAG, "font file \"%s\" is not a font FreeType can read (error %d)", path.c_str(), error);
    return nullptr;
  }
  // The face is handed over before the outline check, so that the early return below closes it
  // through the destructor.
  font->face_ = face;
  if (!FT_IS_SCALABLE(face)) {
    logError(TAG, "font file \"%s\" has no scalable outlines", path.c_str());
    return nullptr;
  }
  return font;
}

}  // namespace engine
