#pragma once
// A single-threaded pool of size classes that keeps freed blocks for the next request of their
// class: std::pmr::unsynchronized_pool_resource where the standard library has <memory_resource>.
// Without it (libc++ 13, the browser build's) the pool hands each request to the aligned
// operator new, whose allocator recycles freed blocks itself; kPooled tells which it is.
#include <cstddef>
#include <new>
#if __has_include(<memory_resource>)
#include <memory_resource>
#define LF_PORT_HAS_MEMORY_RESOURCE 1
#endif

namespace lf::port {

class BlockPool {
public:
    // Blocks up to largestBlock bytes are pooled, taken from the system chunksPerClass at a time.
    BlockPool(std::size_t chunksPerClass, std::size_t largestBlock)
#ifdef LF_PORT_HAS_MEMORY_RESOURCE
        : pool_(std::pmr::pool_options{chunksPerClass, largestBlock}, std::pmr::new_delete_resource())
#endif
    {
        (void)chunksPerClass;
        (void)largestBlock;
    }
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Allocate(std::size_t size, std::size_t align) {
#ifdef LF_PORT_HAS_MEMORY_RESOURCE
        return pool_.allocate(size, align);
#else
        return ::operator new(size, std::align_val_t{align});
#endif
    }
    void Deallocate(void* block, std::size_t size, std::size_t align) noexcept {
#ifdef LF_PORT_HAS_MEMORY_RESOURCE
        pool_.deallocate(block, size, align);
#else
        ::operator delete(block, size, std::align_val_t{align});
#endif
    }

#ifdef LF_PORT_HAS_MEMORY_RESOURCE
    static constexpr bool kPooled = true;

private:
    std::pmr::unsynchronized_pool_resource pool_;
#else
    static constexpr bool kPooled = false;
#endif
};

}  // namespace lf::port
