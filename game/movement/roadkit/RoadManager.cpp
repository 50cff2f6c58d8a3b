/*
 * Bends the meshes under a road along a curve through its nodes and answers points on that curve
 * by distance. SetupCurve gathers the mesh filters and source meshes, StartCurve makes the empty
 * curve and working copies, and AnimateCurve fills the curve from the nodes and writes bent
 * vertices into the copies. The filter, source, vertex and copy lists are matched by index, so
 * they have to be rebuilt together. The curve holds world positions, which GetDeltaPosition relies
 * on.
 */
#include "game/movement/roadkit/RoadManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Tovask::Runner {

void RoadManager::Fields(engine::FieldVisitor& v) {
  v("update", update);
  v("nodesPositions", nodesPositions);
  v("originalMeshs", originalMeshs);
  v("drowGizmos", drowGizmos);
  v("meshFilters", meshFilters);
  v("nodes", nodes);
  v("lenght", lenght);
  v("height", height);
  v("width", width);
  v("isVertical", isVertical);
  v("startDelta", startDelta);
  v("endDelta", endDelta);
}

engine::Vector3 RoadManager::GetFirstNodePoint() const {
  const engine::Vector3 first = nodes.empty() || !nodes.front() ? GetTransform().GetPosition() : nodes.front()->GetPosition();
  return first + height * engine::Vector3(0, 1, 0);
}

engine::Vector3 RoadManager::GetDeltaPosition(float delta) const {
  const engine::Transform& road = GetTransform();
  if (!roadAnimationCurve) return road.GetPosition();
  // With a length of 16 and an endDelta of 2, a delta of 15 is held at 14 and the curve is sampled
  // at 14 / 16 = 0.875.
  const float d = delta < startDelta ? startDelta : std::min(delta, lenght - endDelta);
  const engine::Vector3 p = roadAnimationCurve->EvaluatelocalPosition(d / lenght);
  if (isVertical) return p + height * road.GetUp();
  // A level road takes only x and y from the curve; progress along it comes from d, so equal
  // distances give equal steps forward however the nodes are spaced.
  return engine::Vector3(p.x, p.y, road.GetPosition().z) + height * road.GetUp() + d * road.GetForward();
}

void RoadManager::SetupCurve() {
  meshFilters.clear();
  for (engine::MeshFilter* filter : GetGameObject().GetComponentsInChildren<engine::MeshFilter>()) {
    meshFilters.emplace_back(filter);
  }
  // AnimateCurve replaces each filter's mesh with a bent copy, so sources already held are kept;
  // reading the filters again on a second setup would bend a bent mesh.
  std::vector<engine::SharedMesh> kept = std::move(originalMeshs);
  originalMeshs.clear();
  for (size_t i = 0; i < meshFilters.size(); ++i) {
    originalMeshs.push_back(i < kept.size() && !kept[i].IsEmpty() ? kept[i] : meshFilters[i]->mesh);
  }
  StartCurve();
}

void RoadManager::StartCurve() {
  roadAnimationCurve = std::make_unique<RoadAnimationCurve>();
  newMeshs.assign(meshFilters.size(), nullptr);
  verticesGroup.assign(meshFilters.size(), {});
  for (size_t i = 0; i < meshFilters.size(); ++i) {
    newMeshs[i] = std::make_shared<engine::Mesh>();
    const engine::Mesh* source = i < originalMeshs.size() ? originalMeshs[i].Get(GetWorld()) : nullptr;
    // A piece without a source keeps an empty mesh and no vertices, which holds its place in the
    // index-matched lists.
    if (!source) continue;
    verticesGroup[i].vertices = source->GetVertices();
    CopyMesh(*newMeshs[i], *source);
  }
}

void RoadManager::CopyMesh(engine::Mesh& to, const engine::Mesh& from) {
  to.name = from.name;
  to.SetVertices(from.GetVertices());
  to.SetIndices(from.GetIndices(), from.GetSubMeshes());
  to.SetUv(from.GetUv());
  to.SetNormals(std::vector<engine::Vector3>(from.GetVertexCount(), engine::Vector3(0.0f)));
  to.SetColors(from.GetColors());
  to.SetTangents(from.GetTangents());
}

void RoadManager::AnimateCurve() {
  std::vector<engine::Vector3> positions;
  std::vector<engine::Quaternion> rotations;
  for (const auto& node : nodes) {
    // Position and rotation are skipped together, so the two lists stay paired.
    if (!node) continue;
    positions.push_back(node->GetPosition());
    rotations.push_back(node->GetRotation());
  }
  if (!roadAnimationCurve) StartCurve();
  roadAnimationCurve->CreateCurve(positions, rotations);
  const engine::Vector3 roadPosition = GetTransform().GetPosition();
  for (size_t j = 0; j < meshFilters.size() && j < newMeshs.size(); ++j) {
    engine::MeshFilter* filter = meshFilters[j].Get();
    if (!filter || !newMeshs[j]) continue;
    const engine::Transform& piece = filter->GetTransform();
    const engine::Vector3 local = piece.GetLocalPosition();
    const engine::Vector3 world = piece.GetPosition();
    const float s = piece.GetLocalScale().x;
    // A mirrored piece (negative x scale) is offset back across the road's origin, so it bends
    // the same way in the world.
    const engine::Vector3 base = s > 0.0f ? local : local + 2.0f * roadPosition.x * engine::Vector3(1, 0, 0);
    std::vector<engine::Vector3> bent;
    bent.reserve(verticesGroup[j].vertices.size());
    // The vertices come from the unbent source, so bending again after moving a node does not add
    // to the previous bend.
    for (const engine::Vector3& v : verticesGroup[j].vertices) {
      // A vertex's distance along the road sets its curve time: z of 4 in a piece at local z 4 on
      // a road of 16 gives 0.5.
      const engine::Vector3 c = roadAnimationCurve->EvaluatelocalPosition((v.z + local.z) / lenght);
      const engine::Vector3 w(v.x + c.x * s, v.y + c.y, v.z + roadPosition.z);
      // For a direct child of an unrotated, unscaled road, base minus world cancels the road's
      // position: z returns to v.z, while x and y move by the curve's offset from the road.
      bent.push_back(base + (w - world));
    }
    engine::Mesh& mesh = *newMeshs[j];
    mesh.SetVertices(std::move(bent));
    mesh.RecalculateNormals();
    mesh.RecalculateTangents();
    mesh.RecalculateBounds();
    filter->mesh = engine::SharedMesh(newMeshs[j]);
  }
}

engine::Vector3 RoadManager::ToLocalPosition(const engine::Vector3& worldPosition, const engine::Transform& parent) {
  return worldPosition - parent.GetPosition();
}

void RoadManager::SetupAndUpdateCurve() {
  SetupCurve();
  StartCurve();
  AnimateCurve();
}

void RoadManager::SaveNodes() {
  nodesPositions.clear();
  // An absent node stores zero rather than being skipped, so that RessetNodes can match positions
  // to nodes by index.
  for (const auto& node : nodes) nodesPositions.push_back(node ? node->GetLocalPosition() : engine::Vector3(0.0f));
}

void RoadManager::RessetNodes() {
  for (size_t i = 0; i < nodes.size() && i < nodesPositions.size(); ++i) {
    if (nodes[i]) nodes[i]->SetLocalPosition(nodesPositions[i]);
  }
  AnimateCurve();
}

}  // namespace Tovask::Runner
