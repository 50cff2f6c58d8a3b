#pragma once
#include <cstddef>

namespace engine {

// Memory for small blocks that come and go every frame (a routine's frame and its state: an
// enemy stunned on contact starts one): a block given back is kept for the next of its size
// instead of going back to the heap, so a steady frame allocates nothing. One pool per thread.
class BlockPool {
 public:
  static void* Take(std::size_t size);
  static void Give(void* block, std::size_t size) noexcept;
};

// For std::allocate_shared and the like.
template <class T>
struct BlockPoolAllocator {
  using value_type = T;
  BlockPoolAllocator() = default;
  template <class U>
  BlockPoolAllocator(const BlockPoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t count) { return static_cast<T*>(BlockPool::Take(count * sizeof(T))); }
  void deallocate(T* block, std::size_t count) noexcept { BlockPool::Give(block, count * sizeof(T)); }
  template <class U>
  bool operator==(const BlockPoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine
