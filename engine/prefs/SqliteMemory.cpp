#include "engine/prefs/SqliteMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory_resource>
#include <mutex>

namespace lf::prefs_detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCheckedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCheckedBuild = true;
#else
constexpr bool kCheckedBuild = false;
#endif
#else
constexpr bool kCheckedBuild = false;
#endif

// Each block carries its size in front: SQLite frees and asks sizes by pointer alone. 16 bytes
// keep the memory after the header aligned for anything SQLite stores (it needs 8).
constexpr std::size_t kHeader = 16;
constexpr std::size_t kAlign = 16;

struct Pool {
    std::mutex mutex;  // SQLite may be used from any thread; the game uses it from one
    // Blocks up to 64 KiB are pooled (pages, records, statement registers); larger ones, rare
    // and short-lived, go straight through to operator new.
    std::pmr::unsynchronized_pool_resource blocks{
        std::pmr::pool_options{/*max_blocks_per_chunk=*/64, /*largest_required_pool_block=*/64 * 1024},
        std::pmr::new_delete_resource()};
};

// Never destroyed: SQLite may free memory while static objects are torn down.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

std::size_t& SizeOf(void* user) { return *reinterpret_cast<std::size_t*>(static_cast<std::byte*>(user) - kHeader); }

void* PoolMalloc(int size) {
    const std::size_t total = static_cast<std::size_t>(size) + kHeader;
    Pool& p = ThePool();
    void* raw;
    try {
        std::lock_guard lock(p.mutex);
        raw = p.blocks.allocate(total, kAlign);
    } catch (const std::bad_alloc&) {
        return nullptr;  // SQLite reports SQLITE_NOMEM
    }
    *static_cast<std::size_t*>(raw) = static_cast<std::size_t>(size);
    return static_cast<std::byte*>(raw) + kHeader;
}

void PoolFree(void* user) {
    if (!user) return;
    const std::size_t total = SizeOf(user) + kHeader;
    Pool& p = ThePool();
    std::lock_guard lock(p.mutex);
    p.blocks.deallocate(static_cast<std::byte*>(user) - kHeader, total, kAlign);
}

int PoolSize(void* user) { return user ? static_cast<int>(SizeOf(user)) : 0; }

// SQLite calls this with a live block and a size above zero (it handles null and zero itself).
void* PoolRealloc(void* user, int size) {
    void* moved = PoolMalloc(size);
    if (!moved) return nullptr;  // the old block stays SQLite's
    std::memcpy(moved, user, std::min(SizeOf(user), static_cast<std::size_t>(size)));
    PoolFree(user);
    return moved;
}

int PoolRoundup(int size) { return (size + 7) & ~7; }
int PoolInit(void*) { return SQLITE_OK; }
void PoolShutdown(void*) {}

const sqlite3_mem_methods kPoolMethods = {PoolMalloc,  PoolFree, PoolRealloc, PoolSize,
                                          PoolRoundup, PoolInit, PoolShutdown, nullptr};

}  // namespace

bool UsePoolForSqlite() {
    static const bool installed =
        !kCheckedBuild && sqlite3_config(SQLITE_CONFIG_MALLOC, &kPoolMethods) == SQLITE_OK;
    return installed;
}

}  // namespace lf::prefs_detail
