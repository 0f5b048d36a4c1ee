/*
 * Fixes two glibc malloc thresholds through mallopt, or changes nothing when built with another
 * libc or AddressSanitizer.
 */
#include "platform/host/MemoryPolicy.h"

#if __has_include(<malloc.h>)
#include <malloc.h>  // defines __GLIBC__ on glibc
#endif

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_SANITIZER_ALLOCATOR 1
#endif
#endif

namespace platform {

bool mapLargeBlocks() {
#if defined(__GLIBC__) && !defined(VELMORA_SANITIZER_ALLOCATOR)
  // mallopt answers 1 on success; if the first call fails, the second is not made.
  return mallopt(M_MMAP_THRESHOLD, static_cast<int>(LARGE_BLOCK_BYTES)) == 1 &&
         mallopt(M_TRIM_THRESHOLD, static_cast<int>(KEPT_HEAP_TOP_BYTES)) == 1;
#else
  return false;
#endif
}

}  // namespace platform
