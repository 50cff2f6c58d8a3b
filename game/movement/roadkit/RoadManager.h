#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SharedMesh.h"
#include "game/movement/roadkit/RoadAnimationCurve.h"
#include "game/movement/roadkit/VerticesGroup.h"

namespace Tovask::Runner {

// One straight road piece bent along a smooth path through its nodes: the meshes of its
// children are copied and bent once, when the course is set up. It answers the running line's
// world point at a distance along the road.
class RoadManager : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  // The running line's point at a distance along the road, clamped to the part between
  // startDelta and lenght - endDelta; the road's own position while it is unbent.
  virtual engine::Vector3 GetDeltaPosition(float delta) const;
  // Rebuilds the curve from the nodes' world poses and bends the meshes along it.
  virtual void AnimateCurve();
  // Collects the mesh filters and their source meshes, then StartCurve.
  void SetupCurve();
  // A new empty curve and fresh copies of the source meshes to bend.
  void StartCurve();
  // Everything but the normals, which start zero: bending recalculates them.
  static void CopyMesh(engine::Mesh& to, const engine::Mesh& from);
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
  const std::vector<std::shared_ptr<engine::Mesh>>& GetNewMeshs() const { return newMeshs; }

  bool update = false;
  std::vector<engine::Vector3> nodesPositions;
  std::vector<engine::SharedMesh> originalMeshs;  // chosen here, they win over the filters' own
  bool drowGizmos = false;
  std::vector<engine::Ref<engine::MeshFilter>> meshFilters;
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
  std::vector<std::shared_ptr<engine::Mesh>> newMeshs;
};

}  // namespace Tovask::Runner
