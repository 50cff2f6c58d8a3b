#pragma once
#include <cstdint>

namespace engine {

// The engine-wide generator; the world owns one, seeded from the command line.
// Own algorithm and mappings so a seed gives the same numbers on every platform.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint64_t NextU64();
  float Value();                                 // 0..1 inclusive
  int Range(int minInclusive, int maxExclusive);  // min when max <= min
  float Range(float minInclusive, float maxInclusive);

 private:
  uint64_t state_[4];
};

}  // namespace engine
