#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SharedMesh.h"

namespace engine {

// A mesh deformed by bones: vertex weights name entries of `bones`, whose world transforms
// (as the animator and baked falls leave them) times the mesh's bind poses move the vertices.
// A mesh without bone weights, or a renderer without bones, is drawn rigid at the object's
// transform.
class SkinnedMeshRenderer final : public Renderer {
 public:
  SharedMesh mesh;
  std::vector<Ref<Transform>> bones;
  Ref<Transform> rootBone;

  void Fields(FieldVisitor& v) override {
    v("mesh", mesh);
    Renderer::Fields(v);
    v("bones", bones);
    v("rootBone", rootBone);
  }
};

}  // namespace engine
