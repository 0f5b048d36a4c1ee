// Pictures: PNG and JPEG decoding from memory.
#include "FuzzSupport.h"
#include "engine/base/Ref.h"
#include "engine/image/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startInput();
  // The picture is autoreleased: the next input drains it.
  engine::Image::createWithData(data, size, "fuzz");
  return 0;
}
