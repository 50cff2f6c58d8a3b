#include "engine/render/RendererBounds.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

// Where the mesh's bind pose stands: the root bone times its bind pose puts mesh space where the
// bone has gone; a root bone that is not one of the renderer's bones, or none, leaves the object,
// as does a mesh drawn rigid (no bone weights).
Matrix4 SkinPlacement(const SkinnedMeshRenderer& renderer, const Mesh& mesh) {
  const Transform* root = renderer.rootBone.Get();
  const auto& bindPoses = mesh.GetBindPoses();
  if (root && !mesh.GetBoneWeights().empty()) {
    for (size_t i = 0; i < renderer.bones.size() && i < bindPoses.size(); ++i) {
      if (renderer.bones[i].Get() == root) return root->GetLocalToWorldMatrix() * bindPoses[i];
    }
  }
  return renderer.GetTransform().GetLocalToWorldMatrix();
}

}  // namespace

const Transform& RendererBounds::LikelyPlacedBy(const Renderer& renderer) {
  const auto* skinned = ComponentCast<SkinnedMeshRenderer>(&renderer);
  const Transform* root = skinned ? skinned->rootBone.Get() : nullptr;
  return root ? *root : renderer.GetTransform();
}

void RendererBounds::Prefetch(const Renderer& renderer) {
  if (const auto* skinned = ComponentCast<SkinnedMeshRenderer>(&renderer)) {
    __builtin_prefetch(&skinned->mesh);
    __builtin_prefetch(&skinned->bones);
    __builtin_prefetch(&skinned->rootBone);
  }
}

Bounds RendererBounds::Transformed(const Bounds& box, const Matrix4& transform) {
  const glm::mat3 linear(transform);
  const glm::mat3 spread(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2]));
  return {Vector3(transform * Vector4(box.center, 1.0f)), spread * box.extents};
}

std::optional<Bounds> RendererBounds::Of(Renderer& renderer, World& world) {
  if (auto* skinned = ComponentCast<SkinnedMeshRenderer>(&renderer)) {
    const Mesh* mesh = skinned->mesh.Get(world);
    if (!mesh) return std::nullopt;
    Bounds box = mesh->GetBounds();
    const Vector3& e = box.extents;
    box.extents += Vector3(kSkinMargin * std::max({e.x, e.y, e.z}));
    return Transformed(box, SkinPlacement(*skinned, *mesh));
  }
  auto* filter = renderer.GetComponent<MeshFilter>();
  const Mesh* mesh = filter ? filter->mesh.Get(world) : nullptr;
  if (!mesh) return std::nullopt;
  return Transformed(mesh->GetBounds(), renderer.GetTransform().GetLocalToWorldMatrix());
}

}  // namespace engine
