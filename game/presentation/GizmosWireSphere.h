#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/data/FieldVisitor.h"

namespace VelkGames {

// An authoring marker: a wire sphere of radius half the object's world scale on x.
class GizmosWireSphere : public engine::Behaviour {
 public:
  engine::Color color = engine::Color::Red();

  void Fields(engine::FieldVisitor& v) override { v("color", color); }
};

}  // namespace VelkGames
