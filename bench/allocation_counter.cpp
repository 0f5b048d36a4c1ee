// Checks the benchmarks' allocation counter (AllocationCounter.h): each way
// of allocating counts exactly once, and a benchmark's own bookkeeping (its
// timed loop, the counters it sets) counts nothing. Exits non-zero on a
// miss; ctest runs it as bench_allocation_counter.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

#include "AllocationCounter.h"

namespace {

int g_failures = 0;

void expectCount(const char* what, long expected, long counted) {
  const bool ok = counted == expected;
  std::printf("%s %s: counted %ld, expected %ld\n", ok ? "ok  " : "FAIL", what, counted, expected);
  if (!ok) ++g_failures;
}

void expectTrue(const char* what, bool ok) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
  if (!ok) ++g_failures;
}

// Runs `allocate` and expects it to count exactly once, and among the
// operator new allocations exactly when `isNew`.
void expectOne(const char* what, const std::function<void*()>& allocate, const std::function<void(void*)>& release,
               bool isNew) {
  const long before = bench::allocationCount();
  const long newBefore = bench::newAllocationCount();
  void* p = allocate();
  const long counted = bench::allocationCount() - before;
  const long newCounted = bench::newAllocationCount() - newBefore;
  benchmark::DoNotOptimize(p);
  release(p);
  expectCount(what, 1, counted);
  expectCount(isNew ? "  ... as an operator new" : "  ... not as an operator new", isNew ? 1 : 0, newCounted);
}

constexpr std::align_val_t WIDE{64};

void checkEachKind() {
  auto sized = [](void* p) { ::operator delete(p); };
  auto array = [](void* p) { ::operator delete[](p); };
  auto aligned = [](void* p) { ::operator delete(p, WIDE); };
  auto alignedArray = [](void* p) { ::operator delete[](p, WIDE); };
  auto cFree = [](void* p) { std::free(p); };
  expectOne("operator new", [] { return ::operator new(24); }, sized, true);
  expectOne("operator new[]", [] { return ::operator new[](24); }, array, true);
  expectOne("nothrow operator new", [] { return ::operator new(24, std::nothrow); }, sized, true);
  expectOne("nothrow operator new[]", [] { return ::operator new[](24, std::nothrow); }, array, true);
  expectOne("aligned operator new", [] { return ::operator new(24, WIDE); }, aligned, true);
  expectOne("aligned operator new[]", [] { return ::operator new[](24, WIDE); }, alignedArray, true);
  expectOne("aligned nothrow operator new", [] { return ::operator new(24, WIDE, std::nothrow); }, aligned, true);
  expectOne("aligned nothrow operator new[]", [] { return ::operator new[](24, WIDE, std::nothrow); }, alignedArray, true);
  expectOne("malloc", [] { return std::malloc(24); }, cFree, false);
  expectOne("calloc", [] { return std::calloc(3, 8); }, cFree, false);
  void* small = std::malloc(8);
  expectOne("realloc", [small] { return std::realloc(small, 1 << 20); }, cFree, false);
  // Inside the C library: strdup allocates through the interposed malloc.
  expectOne("strdup (the C library's own malloc)", [] { return static_cast<void*>(strdup("counted")); }, cFree, false);

  void* wide = ::operator new(24, WIDE);
  expectTrue("aligned operator new honours the alignment", reinterpret_cast<uintptr_t>(wide) % 64 == 0);
  ::operator delete(wide, WIDE);
}

long g_bookkeepingCounted = -1;
long g_plainInsertionCounted = -1;

// A benchmark whose loop allocates nothing but which sets several counters
// (names too long for the short-string buffer) before reading its count.
void BM_Bookkeeping(benchmark::State& state) {
  const long before = bench::allocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
  bench::setCounter(state, "a_counter_name_longer_than_the_short_string_buffer", 1);
  bench::setCounter(state, "another_counter_name_longer_than_that_buffer", 2);
  bench::reportAllocationsPerFrame(state, before);
  g_bookkeepingCounted = bench::allocationCount() - before;
  // The same insertion made directly is counted: the check above can fail.
  const long plainBefore = bench::allocationCount();
  state.counters["a_third_counter_name_longer_than_that_buffer"] = 3;
  g_plainInsertionCounted = bench::allocationCount() - plainBefore;
}
BENCHMARK(BM_Bookkeeping)->Iterations(1000);

}  // namespace

int main(int argc, char** argv) {
  checkEachKind();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  expectCount("a benchmark's loop and its own counters", 0, g_bookkeepingCounted);
  expectTrue("a counter inserted without setCounter is counted", g_plainInsertionCounted > 0);
  return g_failures == 0 ? 0 : 1;
}
