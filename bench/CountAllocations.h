#pragma once
// Heap allocation counting for a benchmark program: replaces the global operator new (and
// hooks Bullet's allocator) so a benchmark can report allocations per step. The replacements
// are ordinary definitions, so include this header in exactly one source file of a program (each
// benchmark program here is a single .cpp); programs that do not include it keep the standard
// allocator and pay nothing.
#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

namespace lf::bench {
inline std::atomic<long> gAllocations{0};     // every heap allocation
inline std::atomic<long> gNewAllocations{0};  // through operator new (our code, the standard library)

// Both counts at one moment.
struct AllocationCounts {
    long all = gAllocations.load();
    long viaNew = gNewAllocations.load();
};

// Sets the counters allocs_per_step (and new_per_step if `withNew`) from the allocations since
// `before` over the state's iterations. Both counts are read before any counter is written:
// writing a counter allocates.
inline void ReportAllocationsPerStep(benchmark::State& state, const AllocationCounts& before, bool withNew) {
    const AllocationCounts now;
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(now.all - before.all) / steps;
    if (withNew) state.counters["new_per_step"] = static_cast<double>(now.viaNew - before.viaNew) / steps;
}
}  // namespace lf::bench

// The replaced operator new takes its memory from malloc, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    lf::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    lf::bench::gNewAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// Bullet allocates through its own hook (malloc by default): count those too.
namespace {
void* CountedMalloc(size_t n) {
    lf::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n);
}
void CountedFree(void* p) { std::free(p); }
const bool gBulletHooked = (btAlignedAllocSetCustom(CountedMalloc, CountedFree), true);
}  // namespace
