// How the process's allocator treats large blocks. Once at start, before
// the game allocates.
#pragma once

#include <cstddef>

namespace platform {

// Serves every block of LARGE_BLOCK_BYTES or more from its own mapping, so
// that freeing it gives its memory back to the system at once, and keeps up
// to KEPT_HEAP_TOP_BYTES free at the heap's top for the next frame.
//
// glibc otherwise raises its mapping threshold to the size of each mapped
// block freed, up to 32 MiB. After the first picture or sound is dropped,
// later ones (decoded pictures, the software renderer's texture stores,
// decoded sound effects: tens of blocks of 0.1 to 8 MiB per room) come from
// the heap instead, where a small block still in use past them keeps their
// pages from going back: a long random-player run kept more freed memory
// resident the longer it ran (docs/robustness.md, "Memory over a long run").
//
// Fixing the threshold also fixes the heap's trim threshold, which glibc
// would otherwise keep at twice the mapping threshold: left at its 128 KiB
// start, the software renderer's per-frame work areas would be given back
// and taken again every frame (some five system calls a frame).
//
// False when the allocator is not glibc's (a sanitizer's, another libc):
// nothing is changed then.
bool mapLargeBlocks();

inline constexpr size_t LARGE_BLOCK_BYTES = 128 * 1024;  // glibc's own starting threshold
inline constexpr size_t KEPT_HEAP_TOP_BYTES = 8 * 1024 * 1024;

}  // namespace platform
