#pragma once
#include <cstdint>

#include "engine/data/FieldVisitor.h"

namespace VelkGames {

// Saved under "LevelKey".
struct LevelData {
  int32_t number = 0;    // the level to play next, 1-based
  int32_t maxStars = 0;  // kept for the saved form; nothing sets it

  void Fields(engine::FieldVisitor& v) {
    v("number", number);
    v("maxStars", maxStars);
  }
};

}  // namespace VelkGames
