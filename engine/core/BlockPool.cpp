#include "engine/core/BlockPool.h"

#include <array>
#include <new>

namespace engine {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // blocks up to 2 KB; bigger ones go to the heap

struct FreeBlock {
  FreeBlock* next;
};

struct FreeLists {
  std::array<FreeBlock*, kClasses> heads{};
  ~FreeLists();
};

// Set once the thread's lists are gone: blocks given back after that (a routine destroyed by a
// static owner at exit) go straight to the heap.
thread_local bool listsGone = false;
thread_local FreeLists lists;

FreeLists::~FreeLists() {
  for (FreeBlock*& head : heads) {
    while (head) {
      FreeBlock* next = head->next;
      ::operator delete(head);
      head = next;
    }
  }
  listsGone = true;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* BlockPool::Take(std::size_t size) {
  const std::size_t index = ClassOf(size == 0 ? 1 : size);
  if (index >= kClasses || listsGone) return ::operator new(size);
  FreeBlock*& head = lists.heads[index];
  if (!head) return ::operator new((index + 1) * kGranule);
  FreeBlock* block = head;
  head = block->next;
  return block;
}

void BlockPool::Give(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t index = ClassOf(size == 0 ? 1 : size);
  if (index >= kClasses || listsGone) {
    ::operator delete(block);
    return;
  }
  auto* free = static_cast<FreeBlock*>(block);
  free->next = lists.heads[index];
  lists.heads[index] = free;
}

}  // namespace engine
