#pragma once
#include "engine/core/Component.h"
#include "engine/render/SharedMesh.h"

namespace engine {

// The mesh a MeshRenderer on the same object draws. Giving it another mesh (a bent copy)
// changes what is drawn from the next frame.
class MeshFilter final : public Component {
 public:
  SharedMesh mesh;

  void Fields(FieldVisitor& v) override { v("mesh", mesh); }
};

}  // namespace engine
