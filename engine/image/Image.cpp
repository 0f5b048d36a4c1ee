/*
 * Turns PNG and JPEG bytes into tightly packed 8-bit RGBA rows, top row first, and writes such
 * rows back to either format. Loading picks the decoder from the leading bytes, checks the size in
 * the header against the shared limits before making room for pixels, and sets the members only
 * once decoding has succeeded, so a failed load leaves the picture as it was. Decoded pictures end
 * up premultiplied. PNG goes through libpng's simplified interface, whose calls return a status;
 * JPEG errors arrive as a long jump into the function that started the work.
 */
#include "engine/image/Image.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {
constexpr const char* TAG = "Image";

// The extension in lower case without its dot: "PIC.JPG" gives "jpg". A dot in a folder name does
// not count, so "shots.v2/pic" gives an empty string.
std::string lowerExtension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// Process-wide limits that may be changed while other threads decode. Relaxed order is enough
// because each is a lone number that guards no other data.
std::atomic<int> g_maxSide{Image::MAX_SIDE};
std::atomic<int64_t> g_pixelBudget{Image::DEFAULT_PIXEL_BUDGET};

// Both limits are inclusive. The product is taken in 64 bits, since 50000 x 50000 is 2500000000
// and would overflow a 32-bit int.
bool sizeAcceptable(long width, long height) {
  const long side = g_maxSide.load(std::memory_order_relaxed);
  return width > 0 && height > 0 && width <= side && height <= side &&
         int64_t{width} * height <= g_pixelBudget.load(std::memory_order_relaxed);
}

enum class Format { png, jpeg, none };

// Looks only at the content, so a JPEG named "a.png" still loads. Null or too short data gives
// `none`; the size tests come first so that no byte past the end is read.
Format formatOf(const uint8_t* data, size_t size) {
  static const uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (data && size >= sizeof PNG_SIGNATURE && std::memcmp(data, PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0) {
    return Format::png;
  }
  if (data && size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return Format::jpeg;
  return Format::none;
}

// Reads a PNG's header into `png` and checks its size; false with one log
// line, and nothing left to free.
bool beginPng(png_image& png, const uint8_t* data, size_t size, const char* name) {
  // libpng requires the structure to be zeroed and its version set before the first call.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) {
    logError(TAG, "corrupt PNG \"%s\": %s", name, png.message);
    return false;
  }
  if (!sizeAcceptable(png.width, png.height)) {
    logError(TAG, "PNG \"%s\" is %ux%u, too large", name, png.width, png.height);
    // A successful begin leaves libpng's read state open, so a refusal here must release it; the
    // failed begin above has already done so.
    png_image_free(&png);
    return false;
  }
  return true;
}

// libjpeg reports fatal errors through error_exit; jump back instead of exiting.
struct JpegError {
  // Must stay the first member: libjpeg knows only the address of `manager`, and jpegErrorExit
  // casts it back to the whole JpegError.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler does not return. The message is formatted before the jump,
// while the error details are at hand, and is logged at the setjmp. Frames between the two are
// dropped without running destructors, so no C++ object that needs one may live there.
void jpegErrorExit(j_common_ptr info) {
  JpegError* error = reinterpret_cast<JpegError*>(info->err);
  info->err->format_message(info, error->message);
  std::longjmp(error->jump, 1);
}

// Level -1 is a warning: corrupt or missing scan data, which libjpeg would
// paper over with grey. Reading stops there, as for an error; writing has
// no warnings worth stopping for. Trace messages (levels 0 and up) are dropped.
void jpegStopOnWarning(j_common_ptr info, int level) {
  if (level < 0) jpegErrorExit(info);
}

void jpegSilence(j_common_ptr /*info*/, int /*level*/) {}

// Decodes RGBA rows into `pixels`, or with `pixels` null reads only the
// header's size; false with one log line. `pixels` lives in the caller's
// frame, not the one libjpeg jumps back to, so a jump in the middle of the
// scan leaves it in a defined state.
bool readJpeg(const uint8_t* data, size_t size, const char* name, std::vector<uint8_t>* pixels, JDIMENSION& width,
              JDIMENSION& height) {
  jpeg_decompress_struct info;
  JpegError error;
  // The error manager and the jump target must both be in place before jpeg_create_decompress,
  // because that call can already fail.
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegErrorExit;
  error.manager.emit_message = jpegStopOnWarning;
  if (setjmp(error.jump)) {
    logError(TAG, "corrupt JPEG \"%s\": %s", name, error.message);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  // TRUE makes a stream that holds only tables and no picture an error.
  jpeg_read_header(&info, TRUE);
  // The header is enough to refuse an oversized picture before any pixel memory is taken.
  if (!sizeAcceptable(info.image_width, info.image_height)) {
    logError(TAG, "JPEG \"%s\" is %ux%u, too large", name, info.image_width, info.image_height);
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (!pixels) {
    width = info.image_width;
    height = info.image_height;
    jpeg_destroy_decompress(&info);
    return true;
  }
  // Must come after jpeg_read_header, which sets the default output format, and before
  // jpeg_start_decompress, which fixes it. This libjpeg-turbo format fills the alpha byte with
  // 255.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  const size_t stride = static_cast<size_t>(info.output_width) * 4;
  // The output size is final only after jpeg_start_decompress, hence the resize here.
  pixels->resize(stride * info.output_height);
  while (info.output_scanline < info.output_height) {
    // libjpeg advances output_scanline itself, so the row address follows from it: at a width of
    // 100 the stride is 400 and row 3 starts at byte 1200. A decoding error leaves the loop by the
    // jump.
    JSAMPROW row = pixels->data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  // Reads on to the end marker, so a warning raised here still fails the picture although all rows
  // are in.
  jpeg_finish_decompress(&info);
  width = info.output_width;
  height = info.output_height;
  jpeg_destroy_decompress(&info);
  return true;
}

// Each pixel as one 32-bit word: red and blue share one multiply by alpha
// in two 16-bit lanes, green takes another; the rounding is that of
// premultiplyChannel. GCC vectorises this loop only at -O3 (clang at -O2).
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("O3")))
#endif
void premultiplyPixels(uint8_t* p, size_t bytes) {
  // Little-endian order puts red in the lowest byte of the word and alpha in the highest; the
  // shifts and masks below depend on it. `bytes` must be a multiple of 4.
  static_assert(std::endian::native == std::endian::little, "pixel words are read little-endian");
  for (size_t i = 0; i < bytes; i += 4) {
    uint32_t w;
    // memcpy reads the word without asking for alignment or breaking the aliasing rules.
    std::memcpy(&w, p + i, 4);
    const uint32_t a = w >> 24;
    // Adding 128 and then folding in the high byte divides by 255 with rounding and no division.
    // Red 200 at alpha 128: 25600 + 128 = 25728, plus 25728 >> 8 = 100 makes 25828, and >> 8 gives
    // 100. The largest lane value is 65153 + 254 = 65407, below 65536, so red never carries into
    // blue.
    uint32_t rb = (w & 0x00ff00ffu) * a + 0x00800080u;
    // The inner mask removes the low byte of blue, which the shift moves into the red lane;
    // without it red would come out wrong.
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    // Green is moved down to bit 0 first, so that its 16-bit product has room.
    uint32_t g = ((w >> 8) & 0xffu) * a + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xffu;
    // Alpha goes back unchanged. At alpha 255 the colours come out as they went in, and at alpha 0
    // they become 0.
    w = rb | (g << 8) | (a << 24);
    std::memcpy(p + i, &w, 4);
  }
}
}  // namespace

// Out-of-range values are pulled in: 0 becomes 1, and anything above MAX_SIDE becomes MAX_SIDE.
// Pictures already loaded are not checked again.
void Image::setMaxSide(int side) { g_maxSide.store(std::clamp(side, 1, MAX_SIDE), std::memory_order_relaxed); }

int Image::getMaxSide() { return g_maxSide.load(std::memory_order_relaxed); }

void Image::setPixelBudget(int64_t pixels) { g_pixelBudget.store(std::max<int64_t>(pixels, 1), std::memory_order_relaxed); }

int64_t Image::getPixelBudget() { return g_pixelBudget.load(std::memory_order_relaxed); }

Image* Image::createWithFile(const std::string& path) {
  return createWith<Image>([&](Image& image) { return image.initWithFile(path); });
}

Image* Image::createWithData(const uint8_t* data, size_t size, const char* name) {
  return createWith<Image>([&](Image& image) { return image.initWithData(data, size, name); });
}

Image* Image::createWithRGBA(int width, int height, const uint8_t* rgba, bool premultiplied) {
  return createWith<Image>([&](Image& image) { return image.initWithRGBA(width, height, rgba, premultiplied); });
}

bool Image::initWithFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!FileUtils::shared().getFileData(path, bytes)) return false;  // logged there
  return initWithData(bytes.data(), bytes.size(), path.c_str());
}

bool Image::initWithData(const uint8_t* data, size_t size, const char* name) {
  switch (formatOf(data, size)) {
    case Format::png: return decodePng(data, size, name);
    case Format::jpeg: return decodeJpeg(data, size, name);
    case Format::none: break;
  }
  logError(TAG, "\"%s\" is neither a PNG nor a JPEG picture", name);
  return false;
}

// Reads the whole file but parses only its header, so damage in the pixel data goes unnoticed here
// and shows up in initWithFile. `width` and `height` are written only on success.
bool Image::readSize(const std::string& path, int& width, int& height) {
  std::vector<uint8_t> bytes;
  if (!FileUtils::shared().getFileData(path, bytes)) return false;  // logged there
  const char* name = path.c_str();
  switch (formatOf(bytes.data(), bytes.size())) {
    case Format::png: {
      png_image png;
      if (!beginPng(png, bytes.data(), bytes.size(), name)) return false;
      // Releases only libpng's internal state; the width and height in the structure remain
      // readable.
      png_image_free(&png);
      width = static_cast<int>(png.width);
      height = static_cast<int>(png.height);
      return true;
    }
    case Format::jpeg: {
      JDIMENSION w = 0, h = 0;
      if (!readJpeg(bytes.data(), bytes.size(), name, nullptr, w, h)) return false;
      width = static_cast<int>(w);
      height = static_cast<int>(h);
      return true;
    }
    case Format::none: break;
  }
  logError(TAG, "\"%s\" is neither a PNG nor a JPEG picture", name);
  return false;
}

// `rgba` must hold width * height * 4 bytes, rows packed without padding; null makes a fully
// transparent picture. `premultiplied` is taken at the caller's word and no pixel is converted.
bool Image::initWithRGBA(int width, int height, const uint8_t* rgba, bool premultiplied) {
  if (!sizeAcceptable(width, height)) {
    logError(TAG, "cannot make a %dx%d picture", width, height);
    return false;
  }
  // The cast comes first so that the whole product is computed as size_t rather than int.
  const size_t bytes = static_cast<size_t>(width) * height * 4;
  if (rgba) pixels_.assign(rgba, rgba + bytes);
  else pixels_.assign(bytes, 0);
  width_ = width;
  height_ = height;
  premultiplied_ = premultiplied;
  return true;
}

bool Image::decodePng(const uint8_t* data, size_t size, const char* name) {
  png_image png;
  if (!beginPng(png, data, size, name)) return false;
  // Has to be read before the next line replaces the file's format with the requested one.
  const bool sourceHasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  png.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE works from the format, so it must follow the change to RGBA; with the file's
  // own format the buffer could be too small.
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
  // A row stride of 0 means packed rows, top row first. No background is needed because alpha is
  // kept.
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    logError(TAG, "corrupt PNG \"%s\": %s", name, png.message);
    png_image_free(&png);
    return false;
  }
  width_ = static_cast<int>(png.width);
  height_ = static_cast<int>(png.height);
  pixels_ = std::move(pixels);
  premultiplied_ = !sourceHasAlpha;  // opaque pixels are premultiplied as they are
  // Does the multiplication only when the source had alpha, and leaves the flag true in both
  // cases.
  premultiplyAlpha();
  return true;
}

bool Image::decodeJpeg(const uint8_t* data, size_t size, const char* name) {
  std::vector<uint8_t> pixels;
  JDIMENSION width = 0, height = 0;
  if (!readJpeg(data, size, name, &pixels, width, height)) return false;
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  pixels_ = std::move(pixels);
  premultiplied_ = true;  // opaque: both readings agree
  return true;
}

// The flag makes a second call do nothing. Multiplying twice would darken the picture: 200 at
// alpha 128 becomes 100, and would then become 50.
void Image::premultiplyAlpha() {
  if (premultiplied_) return;
  premultiplyPixels(pixels_.data(), pixels_.size());
  premultiplied_ = true;
}

void Image::flipRows() {
  const size_t stride = static_cast<size_t>(width_) * 4;
  // Swaps rows in place from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3
  // change places and row 2 stays; an empty picture never enters the loop.
  for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels_.begin() + top * stride, pixels_.begin() + (top + 1) * stride,
                     pixels_.begin() + bottom * stride);
  }
}

bool Image::saveToFile(const std::string& path, bool withAlpha) const {
  if (isEmpty()) {
    logError(TAG, "cannot save an empty picture to \"%s\"", path.c_str());
    return false;
  }
  // Saving goes by the file's extension, whereas loading goes by content.
  const std::string ext = lowerExtension(path);
  if (ext == "png") return savePng(path, withAlpha);
  if (ext == "jpg" || ext == "jpeg") return saveJpeg(path);
  logError(TAG, "cannot save \"%s\": the extension names neither PNG nor JPEG", path.c_str());
  return false;
}

bool Image::savePng(const std::string& path, bool withAlpha) const {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width_);
  png.height = static_cast<png_uint_32>(height_);
  // Declared outside the branch because `source` may point into it until the write is done.
  std::vector<uint8_t> rgb;
  const uint8_t* source = pixels_.data();
  if (withAlpha) {
    png.format = PNG_FORMAT_RGBA;
  } else {
    png.format = PNG_FORMAT_RGB;
    rgb.resize(static_cast<size_t>(width_) * height_ * 3);
    // Packs four bytes into three by dropping alpha: pixel 2 moves from offset 8 to offset 6.
    for (size_t i = 0, o = 0; i < pixels_.size(); i += 4, o += 3) std::memcpy(&rgb[o], &pixels_[i], 3);
    source = rgb.data();
  }
  if (!png_image_write_to_file(&png, path.c_str(), 0, source, 0, nullptr)) {
    logError(TAG, "cannot write PNG \"%s\": %s", path.c_str(), png.message);
    return false;
  }
  return true;
}

bool Image::saveJpeg(const std::string& path) const {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    logError(TAG, "cannot open \"%s\" for writing", path.c_str());
    return false;
  }
  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegErrorExit;
  error.manager.emit_message = jpegSilence;
  // The file is opened before this point and `file` does not change afterwards, so its value is
  // still defined after a jump and it can be closed here.
  if (setjmp(error.jump)) {
    logError(TAG, "cannot write JPEG \"%s\": %s", path.c_str(), error.message);
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(width_);
  info.image_height = static_cast<JDIMENSION>(height_);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;  // the alpha byte is skipped
  // The defaults depend on in_color_space, which must be set before this call. The quality comes
  // after it, since the defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(width_) * 4;
  while (info.next_scanline < info.image_height) {
    // libjpeg's row type is not const, but compression only reads the row.
    JSAMPROW row = const_cast<uint8_t*>(pixels_.data()) + stride * info.next_scanline;
    jpeg_write_scanlines(&info, &row, 1);
  }
  // Writes out what the encoder still holds, so it must come before the destroy and the close.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Buffered bytes may reach the disk only at the close, so a full disk can first show here and
  // decides the result.
  const bool ok = std::fclose(file) == 0;
  if (!ok) logError(TAG, "cannot finish writing \"%s\"", path.c_str());
  return ok;
}

}  // namespace engine
