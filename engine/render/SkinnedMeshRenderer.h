#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

// A material of a renderer; the game changes its main colour (hit flashes, tints).
struct Material {
  std::string name;
  Color color = Color::White();

  void Fields(FieldVisitor& v) {
    v("name", name);
    v("color", color);
  }
};

// A mesh deformed by bones, drawn with its materials. Headless it only keeps the data. A
// built-in primitive (see MeshRenderer) is drawn whole, at the object's transform.
class SkinnedMeshRenderer : public Behaviour {
 public:
  std::string mesh;  // built-in primitive or mesh asset path
  std::vector<Material> materials;
  std::vector<Ref<Transform>> bones;

  void Fields(FieldVisitor& v) override {
    v("mesh", mesh);
    v("materials", materials);
    v("bones", bones);
  }
};

}  // namespace engine
