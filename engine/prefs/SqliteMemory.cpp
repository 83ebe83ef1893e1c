#include "engine/prefs/SqliteMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "engine/core/RecycledBlocks.h"

namespace lf::prefs_detail {
namespace {

// SQLite frees and asks sizes by pointer alone, so each block starts with the size SQLite
// asked for; the header's width keeps what follows aligned as SQLite needs (8 bytes).
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::size_t SizeOf(void* user) { return *reinterpret_cast<std::size_t*>(static_cast<std::byte*>(user) - kHeader); }

void* BlockMalloc(int size) {
    void* raw;
    try {
        raw = TakeBlock(static_cast<std::size_t>(size) + kHeader);
    } catch (const std::bad_alloc&) {
        return nullptr;  // SQLite reports SQLITE_NOMEM
    }
    *static_cast<std::size_t*>(raw) = static_cast<std::size_t>(size);
    return static_cast<std::byte*>(raw) + kHeader;
}

void BlockFree(void* user) {
    if (user) GiveBackBlock(static_cast<std::byte*>(user) - kHeader, SizeOf(user) + kHeader);
}

int BlockSize(void* user) { return user ? static_cast<int>(SizeOf(user)) : 0; }

// SQLite calls this with a live block and a size above zero (it handles null and zero itself).
void* BlockRealloc(void* user, int size) {
    void* moved = BlockMalloc(size);
    if (!moved) return nullptr;  // the old block stays SQLite's
    std::memcpy(moved, user, std::min(SizeOf(user), static_cast<std::size_t>(size)));
    BlockFree(user);
    return moved;
}

int BlockRoundup(int size) { return (size + 7) & ~7; }
int BlockInit(void*) { return SQLITE_OK; }
void BlockShutdown(void*) {}

const sqlite3_mem_methods kBlockMethods = {BlockMalloc,  BlockFree, BlockRealloc, BlockSize,
                                           BlockRoundup, BlockInit, BlockShutdown, nullptr};

}  // namespace

bool UsePoolForSqlite() {
    static const bool installed =
        BlocksRecycled() && sqlite3_config(SQLITE_CONFIG_MALLOC, &kBlockMethods) == SQLITE_OK;
    return installed;
}

}  // namespace lf::prefs_detail
