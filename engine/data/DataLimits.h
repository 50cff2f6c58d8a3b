#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// What one data file or saved record may hold. Real files stay far below; a hostile or broken
// one over a limit is an error naming the file and the member, like any other bad file,
// instead of a crash or an endless load.
struct DataLimits {
  static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;  // the largest asset is under 100 kB
  static constexpr int kMaxNesting = 512;              // JSON arrays and objects inside each other
  static constexpr int kMaxChildDepth = 128;           // objects below objects in one file
  static constexpr size_t kMaxObjectsPerFile = 10000;  // objects one file builds, placed templates included
};

}  // namespace engine
