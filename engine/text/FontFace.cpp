#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* TAG = "Font";

// The one FreeType library of the process, made on first use.
FT_Library library() {
  struct Holder {
    FT_Library lib = nullptr;
    Holder() {
      if (FT_Init_FreeType(&lib) != 0) {
        lib = nullptr;
        logError(TAG, "FreeType could not be initialised");
      }
    }
    ~Holder() {
      FontFaceCache::shared().clear();
      if (lib) FT_Done_FreeType(lib);
    }
  };
  static Holder holder;
  return holder.lib;
}

}  // namespace

FontFace::~FontFace() {
  if (face_) FT_Done_Face(face_);
}

std::unique_ptr<FontFace> FontFace::open(const std::string& path) {
  FT_Library lib = library();
  if (!lib) return nullptr;
  FT_Face face = nullptr;
  const FT_Error error = FT_New_Face(lib, path.c_str(), 0, &face);
  if (error != 0) {
    logError(TAG, "cannot open font file \"%s\" (FreeType error %d)", path.c_str(), error);
    return nullptr;
  }
  if (!FT_IS_SCALABLE(face)) {
    logError(TAG, "font file \"%s\" has no scalable outlines", path.c_str());
    FT_Done_Face(face);
    return nullptr;
  }
  return std::unique_ptr<FontFace>(new FontFace(face, path));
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

FontFaceCache& FontFaceCache::shared() {
  static FontFaceCache cache;
  return cache;
}

FontFace* FontFaceCache::face(const std::string& path) {
  auto it = faces_.find(path);
  if (it == faces_.end()) it = faces_.emplace(path, FontFace::open(path)).first;
  return it->second.get();
}

}  // namespace engine
