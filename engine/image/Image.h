// A picture in memory: 8-bit RGBA, 4 bytes per pixel, rows top first. Decoded
// from PNG (libpng's simplified API; alpha premultiplied on load) or JPEG
// (libjpeg-turbo; opaque), or made from raw pixels; saved as PNG or JPEG.
// Reference counted. Decoding may run on any thread: construct with `new`
// and initialise there (autorelease is for the engine thread only).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Image : public Ref {
 public:
  // Sides beyond this are refused (no GL texture can hold them).
  static constexpr int MAX_SIDE = 16384;
  // Pixels one picture may hold unless told otherwise: 4096 x 4096 (64 MB of
  // RGBA), what a phone can spare for one picture.
  static constexpr int64_t DEFAULT_PIXEL_BUDGET = int64_t{4096} * 4096;

  // The limits every picture obeys, decoded or made from raw pixels. A file's
  // are checked against its header, before any pixel memory is taken. The
  // side limit is clamped to MAX_SIDE; the renderer narrows it to the
  // device's largest texture. Any thread.
  static void setMaxSide(int side);
  static int getMaxSide();
  static void setPixelBudget(int64_t pixels);
  static int64_t getPixelBudget();

  Image() = default;

  // An asset name or absolute path (found through FileUtils). Null with one
  // log line naming the file when it is missing or corrupt.
  static Image* createWithFile(const std::string& path);
  // PNG or JPEG bytes; `name` only labels the log line.
  static Image* createWithData(const uint8_t* data, size_t size, const char* name = "memory");
  // A copy of `rgba` (width x height x 4 bytes), or transparent black when null.
  static Image* createWithRGBA(int width, int height, const uint8_t* rgba, bool premultiplied);

  // The size a file's picture will have, read from its header alone (no
  // pixel is decoded), and held to the same limits as decoding. False with
  // one log line when the file is missing, no picture or too large.
  static bool readSize(const std::string& path, int& width, int& height);

  bool initWithFile(const std::string& path);
  bool initWithData(const uint8_t* data, size_t size, const char* name = "memory");
  bool initWithRGBA(int width, int height, const uint8_t* rgba, bool premultiplied);

  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  const uint8_t* getData() const { return pixels_.data(); }
  uint8_t* getData() { return pixels_.data(); }
  size_t getDataLength() const { return pixels_.size(); }
  bool isEmpty() const { return pixels_.empty(); }
  // True when colour channels are already multiplied by alpha.
  bool isPremultiplied() const { return premultiplied_; }

  // Multiplies colour by alpha (rounded) once; no-op when already premultiplied.
  void premultiplyAlpha();
  // Turns the rows upside down (GL's bottom-first order <-> image order).
  void flipRows();

  // Writes the pixels as they are, PNG or JPEG by the extension (".png",
  // ".jpg", ".jpeg", any case). JPEG always drops alpha; `withAlpha` false
  // drops it from PNG too. False with a log line on failure.
  bool saveToFile(const std::string& path, bool withAlpha = true) const;

 private:
  bool decodePng(const uint8_t* data, size_t size, const char* name);
  bool decodeJpeg(const uint8_t* data, size_t size, const char* name);
  bool savePng(const std::string& path, bool withAlpha) const;
  bool saveJpeg(const std::string& path) const;

  int width_ = 0;
  int height_ = 0;
  bool premultiplied_ = false;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
