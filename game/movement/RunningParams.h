#pragma once
#include "engine/data/FieldVisitor.h"

namespace VelkGames::Runner {

// A runner's current forward speed and sideways turning rate (-1..1).
struct RunningParams {
  float speed = 0.0f;
  float turn = 0.0f;

  void Fields(engine::FieldVisitor& v) {
    v("speed", speed);
    v("turn", turn);
  }
};

}  // namespace VelkGames::Runner
