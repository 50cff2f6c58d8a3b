#pragma once
#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/render/Gizmos.h"

namespace VelkGames {

// An authoring marker, drawn only when the frame asks for debug shapes (--gizmos):
// a wire sphere of radius half the object's world scale on x.
class GizmosWireSphere : public engine::GizmoDrawer {
 public:
  engine::Color color = engine::Color::Red();

  void Fields(engine::FieldVisitor& v) override { v("color", color); }
  void DrawGizmos(engine::GizmoList& gizmos) const override {
    gizmos.WireSphere(GetTransform().GetPosition(), GetTransform().GetLossyScale().x * 0.5f, color);
  }
};

}  // namespace VelkGames
