#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace Tovask::Runner {

// The vertex positions of one source mesh, in mesh space.
struct VerticesGroup {
  std::vector<engine::Vector3> vertices;
};

}  // namespace Tovask::Runner
