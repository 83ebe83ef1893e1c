#include "engine/core/RecycledBlocks.h"

#include <memory_resource>
#include <mutex>
#include <new>

namespace lf {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif

constexpr std::size_t kAlign = alignof(std::max_align_t);

struct Pool {
    std::mutex mutex;
    std::pmr::unsynchronized_pool_resource blocks{
        std::pmr::pool_options{/*max_blocks_per_chunk=*/256, /*largest_required_pool_block=*/64 * 1024},
        std::pmr::new_delete_resource()};
};

// Never destroyed: blocks owned by objects of static storage may come back after it would be.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

}  // namespace

void* TakeBlock(std::size_t size) {
    if (!kRecycle) return ::operator new(size, std::align_val_t{kAlign});
    Pool& p = ThePool();
    std::lock_guard lock(p.mutex);
    return p.blocks.allocate(size, kAlign);
}

void GiveBackBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kRecycle) {
        ::operator delete(block, size, std::align_val_t{kAlign});
        return;
    }
    Pool& p = ThePool();
    std::lock_guard lock(p.mutex);
    p.blocks.deallocate(block, size, kAlign);
}

bool BlocksRecycled() { return kRecycle; }

}  // namespace lf
