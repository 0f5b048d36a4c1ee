// One TrueType font file opened through FreeType, and the cache that keeps
// each file open once. The cache owns the faces; labels borrow them while they
// render. Engine thread only (FreeType's library object is not thread-safe).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

struct FT_FaceRec_;

namespace engine {

class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Opens the file; logs one line naming it and returns null when it is
  // missing or not a font FreeType can read.
  static std::unique_ptr<FontFace> open(const std::string& path);

  // Selects the pixel size for the following measurements and renders.
  bool setPixelSize(float size);
  FT_FaceRec_* face() const { return face_; }
  const std::string& path() const { return path_; }

 private:
  FontFace(FT_FaceRec_* face, std::string path) : face_(face), path_(std::move(path)) {}
  FT_FaceRec_* face_;
  std::string path_;
  float pixelSize_ = 0;
};

class FontFaceCache {
 public:
  static FontFaceCache& shared();
  // The open face of `path`, or null (logged once per failing path).
  FontFace* face(const std::string& path);
  void clear() { faces_.clear(); }

 private:
  // A null entry remembers a file that failed, so it is not retried per frame.
  std::unordered_map<std::string, std::unique_ptr<FontFace>> faces_;
};

}  // namespace engine
