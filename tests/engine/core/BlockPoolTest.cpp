#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/BlockPool.h"

namespace engine {
namespace {

TEST(BlockPool, ABlockGivenBackIsTakenAgainForASizeOfItsClassOnly) {
  void* first = BlockPool::Take(100);
  std::memset(first, 0xab, 100);
  BlockPool::Give(first, 100);
  void* larger = BlockPool::Take(129);  // a class up: a block of its own
  EXPECT_NE(larger, first);
  void* again = BlockPool::Take(120);
  EXPECT_EQ(again, first);
  BlockPool::Give(again, 120);
  BlockPool::Give(larger, 129);

  void* big = BlockPool::Take(1 << 16);  // beyond the classes: straight from the heap and back
  std::memset(big, 0, 1 << 16);
  BlockPool::Give(big, 1 << 16);
}

}  // namespace
}  // namespace engine
