#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

// A rigid mesh drawn with its materials. Headless it only keeps the data.
// Built-in primitives, in the object's local units: "box" (1 x 1 x 1), "sphere" (diameter 1),
// "capsule" and "cylinder" (height 2 along y, radius 0.5), "plane" (1 x 1 in x and z, facing +y).
class MeshRenderer : public Behaviour {
 public:
  std::string mesh;  // built-in primitive or mesh asset path
  std::vector<Material> materials;

  void Fields(FieldVisitor& v) override {
    v("mesh", mesh);
    v("materials", materials);
  }
};

}  // namespace engine
