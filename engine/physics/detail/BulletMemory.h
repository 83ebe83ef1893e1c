#pragma once
// Bullet's memory comes from the process's recycled blocks (engine/core/RecycledBlocks.h), so
// that bodies, broadphase proxies, collision algorithms and contact arrays made and dropped
// during play take no new memory once the pool has grown to the largest set alive at once.

namespace lf::physics_detail {

// True when Bullet allocates from the recycled blocks (not in builds checked by
// AddressSanitizer, where Bullet keeps the C allocator). The hook is put in place while the
// program starts, before anything can allocate through Bullet; calling this also makes sure it
// is linked into the program.
bool BulletUsesPool();

}  // namespace lf::physics_detail
