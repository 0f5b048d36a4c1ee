// Property lists, XML or binary, as the settings store and every plist loader read them.
#include "FuzzSupport.h"
#include "engine/files/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startInput();
  engine::PropertyList::parse(data, size, "fuzz.plist");
  return 0;
}
