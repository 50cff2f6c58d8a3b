#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/data/FieldVisitor.h"

namespace VelkGames {

// An authoring marker: a wire cube the size of the object's local scale.
class GizmosCube : public engine::Behaviour {
 public:
  engine::Color color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

  void Fields(engine::FieldVisitor& v) override { v("color", color); }
};

}  // namespace VelkGames
