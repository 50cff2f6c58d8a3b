#pragma once
#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/render/Gizmos.h"

namespace VelkGames {

// An authoring marker, drawn only when the frame asks for debug shapes (--gizmos):
// a wire cube the size of the object's local scale.
class GizmosCube : public engine::GizmoDrawer {
 public:
  engine::Color color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

  void Fields(engine::FieldVisitor& v) override { v("color", color); }
  void DrawGizmos(engine::GizmoList& gizmos) const override {
    gizmos.WireCube(GetTransform().GetPosition(), GetTransform().GetLocalScale(), color);
  }
};

}  // namespace VelkGames
