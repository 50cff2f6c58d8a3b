#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

struct FrameDescription;
class World;

// Debug shapes added to one frame: solid spheres as meshes, wire shapes as lines. Neither
// casts nor receives shadows.
class GizmoList {
 public:
  GizmoList(World& world, FrameDescription& frame) : world_(world), frame_(frame) {}

  void Sphere(const Vector3& center, float radius, const Color& color);
  void WireSphere(const Vector3& center, float radius, const Color& color);  // three great circles
  void WireCube(const Vector3& center, const Vector3& size, const Color& color);  // axis-aligned

 private:
  void Line(const Vector3& from, const Vector3& to, const Color& color);

  World& world_;
  FrameDescription& frame_;
};

// A component that shows a debug shape when the frame asks for them (FrameOptions::gizmos);
// frames without them never call it.
class GizmoDrawer : public Behaviour {
 public:
  virtual void DrawGizmos(GizmoList& gizmos) const = 0;
};

}  // namespace engine
