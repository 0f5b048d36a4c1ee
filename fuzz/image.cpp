// Pictures: PNG and JPEG decoding from memory.
#include "FuzzSupport.h"
#include "engine/base/Ref.h"
#include "engine/image/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietEngine();
  if (engine::Image* image = engine::Image::createWithData(data, size, "fuzz")) image->release();
  return 0;
}
