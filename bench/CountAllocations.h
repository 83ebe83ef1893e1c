#pragma once
// Heap allocation counting for a benchmark program: the C allocation functions are replaced by
// counting wrappers around glibc's own (so every library in the process is counted: the standard
// library, Bullet, SQLite, FreeType), and operator new is replaced to tell our code's allocations
// apart. The replacements are ordinary definitions, so include this header in exactly one source
// file of a program (each benchmark program here is a single .cpp); programs that do not include
// it keep the standard allocator and pay nothing.
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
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

namespace lf::bench {
// Where allocations come from, for finding them: while recording is on, each counted allocation's
// call stack is kept (in fixed storage: recording allocates nothing), and PrintAllocationSites
// prints the most frequent stacks with source lines (through addr2line). Counting only: the sites
// of the C allocator calls; with LIMBFALL_BENCH_KEEP_MALLOC, of operator new.
inline std::atomic<bool> gRecordSites{false};
struct AllocationSite {
    static constexpr int kDepth = 20;
    void* frames[kDepth];
    int depth = 0;
    long count = 0;
};
inline AllocationSite gSites[2048];
inline int gSiteCount = 0;
inline thread_local bool tInSiteHook = false;
// Sites recorded since the last KeepSites, counted only when kept (a frame that turns out not to
// matter is dropped).
inline int gPending[16384];
inline int gPendingCount = 0;
// backtrace loads its unwinder on first use; do that before anything is recorded.
inline const bool gUnwinderLoaded = [] {
    void* frames[2];
    return backtrace(frames, 2) > 0;
}();

inline void KeepSites(bool keep) {
    if (keep)
        for (int i = 0; i < gPendingCount; ++i) ++gSites[gPending[i]].count;
    gPendingCount = 0;
}

inline void RecordSite() {
    if (!gRecordSites.load(std::memory_order_relaxed) || tInSiteHook) return;
    tInSiteHook = true;
    AllocationSite here;
    here.depth = backtrace(here.frames, AllocationSite::kDepth);
    int index = -1;
    for (int i = 0; i < gSiteCount && index < 0; ++i) {
        const AllocationSite& s = gSites[i];
        if (s.depth == here.depth && std::equal(s.frames, s.frames + s.depth, here.frames)) index = i;
    }
    if (index < 0 && gSiteCount < static_cast<int>(std::size(gSites))) {
        index = gSiteCount;
        gSites[gSiteCount++] = here;
    }
    if (index >= 0 && gPendingCount < static_cast<int>(std::size(gPending))) gPending[gPendingCount++] = index;
    tInSiteHook = false;
}

// Prints the `top` most frequent sites (frames of this program as function and line).
inline void PrintAllocationSites(int top) {
    gRecordSites = false;
    KeepSites(false);
    std::sort(gSites, gSites + gSiteCount, [](const AllocationSite& a, const AllocationSite& b) { return a.count > b.count; });
    for (int i = 0; i < std::min(top, gSiteCount); ++i) {
        const AllocationSite& s = gSites[i];
        std::fprintf(stderr, "---- %ld allocations\n", s.count);
        for (int f = 1; f < s.depth; ++f) {
            Dl_info info;
            if (!dladdr(s.frames[f], &info) || !info.dli_fname) continue;
            const auto offset = reinterpret_cast<uintptr_t>(s.frames[f]) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
            char command[1024];
            std::snprintf(command, sizeof command, "addr2line -C -f -s -e '%s' 0x%lx", info.dli_fname,
                          static_cast<unsigned long>(offset));
            if (FILE* p = popen(command, "r")) {
                char fn[512] = "", line[512] = "";
                bool last = false;
                if (std::fgets(fn, sizeof fn, p) && std::fgets(line, sizeof line, p)) {
                    fn[std::strcspn(fn, "\n")] = 0;
                    line[std::strcspn(line, "\n")] = 0;
                    // The standard library's and the benchmark's own frames say nothing here.
                    const bool noise = std::strncmp(fn, "std::", 5) == 0 || std::strncmp(fn, "benchmark::", 11) == 0 ||
                                       std::strncmp(fn, "__", 2) == 0 || std::strcmp(fn, "??") == 0;
                    if (!noise) std::fprintf(stderr, "    %.110s  %s\n", fn, line);
                    last = std::strstr(fn, "lf::Scene::Frame") != nullptr;
                }
                pclose(p);
                if (last) break;
            }
        }
    }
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
    lf::bench::RecordSite();
    return __libc_malloc(n);
}
void* calloc(size_t count, size_t n) {
    lf::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    lf::bench::RecordSite();
    return __libc_calloc(count, n);
}
// A realloc that only shrinks or frees still counts: it is a call into the allocator.
void* realloc(void* p, size_t n) {
    lf::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    lf::bench::RecordSite();
    return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
    lf::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    lf::bench::RecordSite();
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
    lf::bench::RecordSite();
#endif
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
