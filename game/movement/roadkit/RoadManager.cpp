#include "game/movement/roadkit/RoadManager.h"

#include <algorithm>

namespace Tovask::Runner {

void RoadManager::Fields(engine::FieldVisitor& v) {
  v("update", update);
  v("nodesPositions", nodesPositions);
  v("drowGizmos", drowGizmos);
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
  const float d = delta < startDelta ? startDelta : std::min(delta, lenght - endDelta);
  const engine::Vector3 p = roadAnimationCurve->EvaluatelocalPosition(d / lenght);
  if (isVertical) return p + height * road.GetUp();
  return engine::Vector3(p.x, p.y, road.GetPosition().z) + height * road.GetUp() + d * road.GetForward();
}

void RoadManager::SetupCurve() { StartCurve(); }

void RoadManager::StartCurve() { roadAnimationCurve = std::make_unique<RoadAnimationCurve>(); }

void RoadManager::AnimateCurve() {
  std::vector<engine::Vector3> positions;
  std::vector<engine::Quaternion> rotations;
  for (const auto& node : nodes) {
    if (!node) continue;
    positions.push_back(node->GetPosition());
    rotations.push_back(node->GetRotation());
  }
  if (!roadAnimationCurve) StartCurve();
  roadAnimationCurve->CreateCurve(positions, rotations);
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
  for (const auto& node : nodes) nodesPositions.push_back(node ? node->GetLocalPosition() : engine::Vector3(0.0f));
}

void RoadManager::RessetNodes() {
  for (size_t i = 0; i < nodes.size() && i < nodesPositions.size(); ++i) {
    if (nodes[i]) nodes[i]->SetLocalPosition(nodesPositions[i]);
  }
  AnimateCurve();
}

}  // namespace Tovask::Runner
