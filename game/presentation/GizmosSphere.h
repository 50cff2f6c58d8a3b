#pragma once
#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/render/Gizmos.h"

namespace VelkGames {

// An authoring marker, drawn only when the frame asks for debug shapes (--gizmos):
// a solid sphere of radius half the object's world scale on x.
class GizmosSphere : public engine::GizmoDrawer {
 public:
  engine::Color color = engine::Color::Red();

  void SetColor(const engine::Color& value) { color = value; }
  void Fields(engine::FieldVisitor& v) override { v("color", color); }
  void DrawGizmos(engine::GizmoList& gizmos) const override {
    gizmos.Sphere(GetTransform().GetPosition(), GetTransform().GetLossyScale().x * 0.5f, color);
  }
};

}  // namespace VelkGames
