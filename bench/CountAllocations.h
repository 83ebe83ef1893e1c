#pragma once
// Heap allocation counting for a benchmark program: the C allocation functions are replaced by
// counting wrappers around glibc's own (so every library in the process is counted: the standard
// library, Bullet, SQLite, FreeType), and operator new is replaced to tell our code's allocations
// apart. The replacements are ordinary definitions, so include this header in exactly one source
// file of a program (each benchmark program here is a single .cpp); programs that do not include
// it keep the standard allocator and pay nothing.
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

namespace lf::bench {
inline std::atomic<long> gAllocations{0};     // every heap allocation (malloc, calloc, realloc, aligned)
inline std::atomic<long> gNewAllocations{0};  // of those, through operator new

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

// glibc's allocator under its own names; the public names below are the process's allocator.
// LIMBFALL_BENCH_KEEP_MALLOC leaves malloc alone (for running a benchmark under heaptrack, which
// hooks it itself); then only operator new is counted.
#ifndef LIMBFALL_BENCH_KEEP_MALLOC
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t n) {
    lf::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
void* calloc(size_t count, size_t n) {
    lf::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, n);
}
// A realloc that only shrinks or frees still counts: it is a call into the allocator.
void* realloc(void* p, size_t n) {
    lf::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
    lf::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) { return memalign(alignment, n); }
int posix_memalign(void** out, size_t alignment, size_t n) {
    void* p = memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }
}
#endif

// The replaced operator new takes its memory from malloc (counted there), so free is the matching
// release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    lf::bench::gNewAllocations.fetch_add(1, std::memory_order_relaxed);
#ifdef LIMBFALL_BENCH_KEEP_MALLOC
    lf::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
#endif
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
