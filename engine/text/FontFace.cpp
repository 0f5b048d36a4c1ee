#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {

constexpr const char* TAG = "Font";

float from26Dot6(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

}  // namespace

FontFace::~FontFace() {
  if (face_) FT_Done_Face(face_);
}

bool FontFace::setPixelSize(float size) {
  if (size == pixelSize_) return true;
  const auto size26 = static_cast<FT_F26Dot6>(std::lround(size * 64.0f));
  if (size26 <= 0 || FT_Set_Char_Size(face_, 0, size26, 72, 72) != 0) {
    logError(TAG, "font \"%s\" cannot be set to size %.1f", path_.c_str(), static_cast<double>(size));
    pixelSize_ = 0;
    return false;
  }
  pixelSize_ = size;
  return true;
}

float FontFace::advance(char32_t cp) const {
  if (pixelSize_ <= 0 || FT_Load_Char(face_, cp, FT_LOAD_DEFAULT) != 0) return 0;
  return from26Dot6(face_->glyph->advance.x);
}

float FontFace::kerning(char32_t left, char32_t right) const {
  if (pixelSize_ <= 0 || !FT_HAS_KERNING(face_)) return 0;
  FT_Vector delta{};
  if (FT_Get_Kerning(face_, FT_Get_Char_Index(face_, left), FT_Get_Char_Index(face_, right),
                     FT_KERNING_DEFAULT, &delta) != 0) {
    return 0;
  }
  return from26Dot6(delta.x);
}

float FontFace::lineHeight() const { return pixelSize_ > 0 ? from26Dot6(face_->size->metrics.height) : 0; }

float FontFace::ascender() const { return pixelSize_ > 0 ? from26Dot6(face_->size->metrics.ascender) : 0; }

bool FontFace::renderGlyph(char32_t cp, GlyphBitmap& out) const {
  if (pixelSize_ <= 0 || FT_Load_Char(face_, cp, FT_LOAD_RENDER) != 0) return false;
  const FT_GlyphSlot slot = face_->glyph;
  if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  out.coverage = slot->bitmap.buffer;
  out.width = static_cast<int>(slot->bitmap.width);
  out.rows = static_cast<int>(slot->bitmap.rows);
  out.pitch = slot->bitmap.pitch;
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  return true;
}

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
  font->face_ = face;
  if (!FT_IS_SCALABLE(face)) {
    logError(TAG, "font file \"%s\" has no scalable outlines", path.c_str());
    return nullptr;
  }
  return font;
}

}  // namespace engine
