#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/movement/roadkit/RoadAnimationCurve.h"
#include "game/movement/roadkit/VerticesGroup.h"

namespace Tovask::Runner {

// One straight road piece bent along a smooth path through its nodes. It answers the running
// line's world point at a distance along the road.
class RoadManager : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  // The running line's point at a distance along the road, clamped to the part between
  // startDelta and lenght - endDelta; the road's own position while it is unbent.
  virtual engine::Vector3 GetDeltaPosition(float delta) const;
  // Rebuilds the curve from the nodes' world poses and bends the meshes along it.
  virtual void AnimateCurve();
  void SetupCurve();
  void StartCurve();
  static engine::Vector3 ToLocalPosition(const engine::Vector3& worldPosition, const engine::Transform& parent);
  void SetupAndUpdateCurve();
  // Remembers the nodes' local positions, and puts them back (then bends again).
  void SaveNodes();
  void RessetNodes();
  void SetDirtyThis() {}

  engine::Vector3 GetFirstNodePoint() const;
  float GetLenght() const { return lenght; }
  float GetWidth() const { return width; }
  bool IsVertical() const { return isVertical; }
  float GetStartDelta() const { return startDelta; }
  float GetEndDelta() const { return endDelta; }
  void SetEndDelta(float value) { endDelta = value; }
  const RoadAnimationCurve* GetCurve() const { return roadAnimationCurve.get(); }

  bool update = false;
  std::vector<engine::Vector3> nodesPositions;
  bool drowGizmos = false;
  std::vector<engine::Ref<engine::Transform>> nodes;
  float lenght = 16.0f;  // along the running direction, world units
  float height = 0.5f;   // of the running line above the path
  float width = 1.0f;    // of the lane
  bool isVertical = false;
  float startDelta = 0.0f;
  float endDelta = 0.0f;

 private:
  std::unique_ptr<RoadAnimationCurve> roadAnimationCurve;
  std::vector<VerticesGroup> verticesGroup;
};

}  // namespace Tovask::Runner
