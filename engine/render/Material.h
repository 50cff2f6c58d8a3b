#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

// A material of a renderer, one per sub-mesh; the game changes its main colour (hit flashes, tints).
struct Material {
  std::string name;
  Color color = Color::White();

  void Fields(FieldVisitor& v) {
    v("name", name);
    v("color", color);
  }
};

}  // namespace engine
