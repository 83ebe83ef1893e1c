#pragma once
// Process-wide recycled memory for blocks made and dropped at a steady rate during play (routine
// frames, physics engine internals): a freed block is kept for the next request of its size
// class instead of going back to the C allocator, so once the pool has grown to the most blocks
// alive at once, play takes no new memory. Safe from any thread.
//
// Builds checked by AddressSanitizer pass every request straight to the C++ allocator, so the
// checker sees each block's whole life.
#include <cstddef>

namespace lf {

// A block of at least `size` bytes aligned to `alignof(std::max_align_t)`; throws std::bad_alloc.
void* TakeBlock(std::size_t size);
// Gives back a block from TakeBlock with the same `size`; null is ignored.
void GiveBackBlock(void* block, std::size_t size) noexcept;
// False in builds that bypass the pool (see above).
bool BlocksRecycled();

}  // namespace lf
