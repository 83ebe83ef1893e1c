#include "engine/physics/detail/BulletMemory.h"

#include <cstddef>
#include <memory_resource>
#include <mutex>

#include <LinearMath/btAlignedAllocator.h>

namespace lf::physics_detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUsePool = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUsePool = false;
#else
constexpr bool kUsePool = true;
#endif
#else
constexpr bool kUsePool = true;
#endif

// Every block carries its size in front, since Bullet frees without saying how much it took.
// Bullet asks its hook for raw bytes and aligns within them itself; 16 keeps the header's
// neighbour aligned for anything Bullet stores.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kAlign = 16;

struct Pool {
    std::mutex mutex;  // Bullet is driven from one thread, but nothing here relies on it
    std::pmr::unsynchronized_pool_resource blocks{
        std::pmr::pool_options{/*max_blocks_per_chunk=*/256, /*largest_required_pool_block=*/64 * 1024},
        std::pmr::new_delete_resource()};
};

// Never destroyed: Bullet objects owned by static storage may be freed after it would be.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

void* PoolAlloc(size_t size) {
    const std::size_t total = size + kHeader;
    Pool& p = ThePool();
    void* raw;
    {
        std::lock_guard lock(p.mutex);
        raw = p.blocks.allocate(total, kAlign);
    }
    *static_cast<std::size_t*>(raw) = total;
    return static_cast<std::byte*>(raw) + kHeader;
}

void PoolFree(void* ptr) {
    if (!ptr) return;
    void* raw = static_cast<std::byte*>(ptr) - kHeader;
    const std::size_t total = *static_cast<std::size_t*>(raw);
    Pool& p = ThePool();
    std::lock_guard lock(p.mutex);
    p.blocks.deallocate(raw, total, kAlign);
}

// Runs while the program starts, before main and before any Bullet object exists.
const bool gInstalled = [] {
    if (kUsePool) btAlignedAllocSetCustom(PoolAlloc, PoolFree);
    return kUsePool;
}();

}  // namespace

bool BulletUsesPool() { return gInstalled; }

}  // namespace lf::physics_detail
