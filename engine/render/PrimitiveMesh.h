#pragma once
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// The built-in primitives, in the object's local units: "box" (1 x 1 x 1), "sphere" (diameter
// 1), "capsule" and "cylinder" (height 2 along y, radius 0.5), "plane" (1 x 1 in x and z,
// facing +y). Flat-shaded where they have edges. Null for any other name.
class PrimitiveMesh {
 public:
  static std::shared_ptr<Mesh> Build(std::string_view name);
};

}  // namespace engine
