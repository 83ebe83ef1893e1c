#include "engine/physics/detail/BulletMemory.h"

#include <array>
#include <cstddef>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/RecycledBlocks.h"

namespace lf::physics_detail {
namespace {

// Every block carries its size in front, since Bullet frees without saying how much it took.
// Bullet asks its hook for raw bytes and aligns within them itself.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* PoolAlloc(size_t size) {
    const std::size_t total = size + kHeader;
    void* raw = TakeBlock(total);
    *static_cast<std::size_t*>(raw) = total;
    return static_cast<std::byte*>(raw) + kHeader;
}

void PoolFree(void* ptr) {
    if (!ptr) return;
    void* raw = static_cast<std::byte*>(ptr) - kHeader;
    GiveBackBlock(raw, *static_cast<std::size_t*>(raw));
}

// Broadphase proxies are made and dropped one by one as bodies enter and leave the world (every
// shot's projectile does): their size class is grown ahead to more than a fight has at once, so
// the first crowded moment of play does not take a new chunk from the system.
constexpr int kProxiesAhead = 1024;

void GrowProxyBlocks() {
    std::array<void*, kProxiesAhead> blocks;
    for (void*& b : blocks) b = btAlignedAlloc(sizeof(btDbvtProxy), 16);  // as the broadphase asks
    for (void* b : blocks) btAlignedFree(b);
}

// Runs while the program starts, before main and before any Bullet object exists.
const bool gInstalled = [] {
    if (BlocksRecycled()) {
        btAlignedAllocSetCustom(PoolAlloc, PoolFree);
        GrowProxyBlocks();
    }
    return BlocksRecycled();
}();

}  // namespace

bool BulletUsesPool() { return gInstalled; }

}  // namespace lf::physics_detail
