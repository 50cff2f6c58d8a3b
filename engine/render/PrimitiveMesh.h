#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
};

// Triangle lists of the built-in primitives (sizes in MeshRenderer). None for any other name.
class PrimitiveMesh {
 public:
  static std::optional<std::vector<MeshVertex>> Build(std::string_view name);
};

}  // namespace engine
