#pragma once
// Bullet's memory comes from a recycling pool for the life of the process, so that bodies,
// broadphase proxies, collision algorithms and contact arrays made and dropped during play take
// no new memory once the pool has grown to the largest set alive at once.

namespace lf::physics_detail {

// True when Bullet allocates from the pool (false in builds checked by AddressSanitizer, where
// Bullet keeps the C allocator so every block stays visible to the checker). The pool is put in
// place while the program starts, before anything can allocate through Bullet; calling this
// also makes sure the pool is linked into the program.
bool BulletUsesPool();

}  // namespace lf::physics_detail
