// Bitmap font descriptions (.fnt text).
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/text/BitmapFontData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startInput();
  engine::BitmapFontData font;
  std::string error;
  // Kerning is looked up only after a successful parse; a rejected description simply ends the
  // input, its error text unused.
  if (font.parse(std::string_view(reinterpret_cast<const char*>(data), size), error)) font.kerning('A', 'V');
  return 0;
}
