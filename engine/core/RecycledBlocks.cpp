#include "engine/core/RecycledBlocks.h"

#include <mutex>
#include <new>

#include "engine/core/port/BlockPool.h"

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

// Without a pool of the standard library's (see BlockPool.h) blocks go to the C++ allocator.
constexpr bool kPool = kRecycle && port::BlockPool::kPooled;

constexpr std::size_t kAlign = alignof(std::max_align_t);

struct Pool {
    std::mutex mutex;
    port::BlockPool blocks{/*chunksPerClass=*/256, /*largestBlock=*/64 * 1024};
};

// Never destroyed: blocks owned by objects of static storage may come back after it would be.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

}  // namespace

void* TakeBlock(std::size_t size) {
    if (!kPool) return ::operator new(size, std::align_val_t{kAlign});
    Pool& p = ThePool();
    std::lock_guard lock(p.mutex);
    return p.blocks.Allocate(size, kAlign);
}

void GiveBackBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPool) {
        ::operator delete(block, size, std::align_val_t{kAlign});
        return;
    }
    Pool& p = ThePool();
    std::lock_guard lock(p.mutex);
    p.blocks.Deallocate(block, size, kAlign);
}

bool BlocksRecycled() { return kPool; }

}  // namespace lf
