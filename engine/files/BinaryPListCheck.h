// A look inside a binary property list before the property-list library
// walks it: a string holding a NUL character (which no game file has) makes
// that library abort on an assertion while reading dictionary keys, so such
// a file is refused as corrupt before it is handed over. Stateless.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// True when `data` is a binary property list ("bplist00") whose object table
// holds an ASCII or UTF-16 string with a NUL character. A malformed table
// answers false: the library itself refuses what it cannot read.
bool binaryPListHasNulInString(const uint8_t* data, size_t size);

}  // namespace engine
