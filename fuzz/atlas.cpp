// Skeleton atlases (the page and region text), without loading the pages.
#include <string_view>

#include "FuzzSupport.h"
#include "engine/skeleton/Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startInput();
  engine::skeleton::Atlas::createFromText(std::string_view(reinterpret_cast<const char*>(data), size), "");
  return 0;
}
