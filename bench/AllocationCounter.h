// Counts heap allocations in a benchmark executable: every form of the global
// operator new (plain, array, nothrow, aligned) and the C library's malloc,
// calloc and realloc, which C libraries (Mesa, FreeType, libpng, SDL) call
// directly. Include it in exactly one source file of the benchmark.
//
// The C functions are interposed through glibc: an executable's own malloc
// wins over the C library's for every caller, the C library included, and
// forwards to glibc's allocator under its exported __libc_ names, so memory
// from either side may be freed by the other. Each allocation counts once:
// operator new allocates through those names too, not through malloc.
//
// A benchmark's own bookkeeping (the counters it inserts into
// state.counters) is not the engine's: insert them with setCounter, which
// suspends counting on the calling thread while it runs.
#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace bench {
inline std::atomic<long> g_allocations{0};
inline std::atomic<long> g_newAllocations{0};  // the operator new part of g_allocations
inline thread_local int t_countingSuspended = 0;

inline long allocationCount() { return g_allocations.load(std::memory_order_relaxed); }
// Only operator new: the C++ code's allocations (ours and the standard
// library's), without the C libraries' malloc (the GL driver allocates there
// on every drawn frame).
inline long newAllocationCount() { return g_newAllocations.load(std::memory_order_relaxed); }

inline void countAllocation() {
  if (t_countingSuspended == 0) g_allocations.fetch_add(1, std::memory_order_relaxed);
}
inline void countNewAllocation() {
  if (t_countingSuspended != 0) return;
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  g_newAllocations.fetch_add(1, std::memory_order_relaxed);
}

// While alive, allocations on this thread are not counted.
class CountingSuspended {
 public:
  CountingSuspended() { ++t_countingSuspended; }
  ~CountingSuspended() { --t_countingSuspended; }
  CountingSuspended(const CountingSuspended&) = delete;
  CountingSuspended& operator=(const CountingSuspended&) = delete;
};

// Sets one of the benchmark's counters without counting the map's allocations.
inline void setCounter(benchmark::State& state, const char* name, const benchmark::Counter& value) {
  CountingSuspended suspended;
  state.counters[std::string(name)] = value;
}

// Reports the allocations made since `before` as `name`, one benchmark
// iteration being one frame (or one event). The count is read first.
inline void reportAllocationsPerFrame(benchmark::State& state, long before, const char* name = "allocs_per_frame") {
  const long made = allocationCount() - before;
  setCounter(state, name, static_cast<double>(made) / static_cast<double>(state.iterations()));
}

// Uncounted: the allocator behind every counted entry point.
inline void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  return __libc_memalign(static_cast<std::size_t>(alignment), size ? size : 1);
}
}  // namespace bench

extern "C" {
void* malloc(std::size_t size) noexcept {
  bench::countAllocation();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  bench::countAllocation();
  return __libc_calloc(count, size);
}
// realloc(p, 0) frees; any other call may allocate and counts.
void* realloc(void* pointer, std::size_t size) noexcept {
  if (size != 0) bench::countAllocation();
  return __libc_realloc(pointer, size);
}
}

// GCC pairs the replaced operators with malloc/free after inlining them and
// reports a mismatch that is not one: every new here is glibc's allocator,
// every delete its free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  bench::countNewAllocation();
  if (void* p = __libc_malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  bench::countNewAllocation();
  return __libc_malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  bench::countNewAllocation();
  if (void* p = bench::allocateAligned(size, alignment)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  bench::countNewAllocation();
  return bench::allocateAligned(size, alignment);
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  return operator new(size, alignment, tag);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
