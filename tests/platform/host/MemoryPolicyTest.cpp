#include "platform/host/MemoryPolicy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#if defined(__GLIBC__)
namespace {

// Where each block goes, so that the compiler keeps its allocation.
unsigned char* volatile g_lastBlock = nullptr;

unsigned char* allocateWritten(size_t bytes) {
  auto* block = static_cast<unsigned char*>(std::malloc(bytes));
  if (block) std::memset(block, 1, bytes);
  g_lastBlock = block;
  return block;
}

// The share of a block of `bytes` that comes from its own mapping.
size_t mappedWhileHeld(size_t bytes) {
  const size_t before = mallinfo2().hblkhd;
  unsigned char* block = allocateWritten(bytes);
  const size_t held = mallinfo2().hblkhd - before;
  std::free(block);
  return held;
}

// Without the policy glibc maps the first 4 MiB block, then, its threshold
// raised by that block's release, serves the next ones from the heap, where
// their pages may stay resident after they are freed.
TEST(MemoryPolicy, EveryLargeBlockIsMappedAgainAfterOneIsFreed) {
  if (!platform::mapLargeBlocks()) GTEST_SKIP() << "the allocator is not glibc's (a sanitizer's)";
  constexpr size_t PICTURE = 4u << 20;
  for (int round = 0; round < 3; ++round) {
    EXPECT_GE(mappedWhileHeld(PICTURE), PICTURE) << "round " << round;
  }
  // From the threshold up; smaller blocks stay in the heap.
  EXPECT_GE(mappedWhileHeld(platform::LARGE_BLOCK_BYTES), platform::LARGE_BLOCK_BYTES);
  EXPECT_EQ(mappedWhileHeld(platform::LARGE_BLOCK_BYTES / 4), 0u);
}

// A frame's worth of small blocks freed at the heap's top stays there for the
// next frame instead of being given back and taken again.
TEST(MemoryPolicy, FreedSmallBlocksAtTheHeapTopAreKept) {
  if (!platform::mapLargeBlocks()) GTEST_SKIP() << "the allocator is not glibc's (a sanitizer's)";
  constexpr size_t BLOCK = 64 * 1024;
  constexpr int BLOCKS = 32;  // 2 MiB, well under what the heap keeps
  std::vector<unsigned char*> frame;
  for (int i = 0; i < BLOCKS; ++i) frame.push_back(allocateWritten(BLOCK));
  const size_t heap = mallinfo2().arena;
  for (auto it = frame.rbegin(); it != frame.rend(); ++it) std::free(*it);
  EXPECT_EQ(mallinfo2().arena, heap);
}

}  // namespace
#endif
