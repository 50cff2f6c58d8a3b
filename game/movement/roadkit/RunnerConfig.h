#pragma once
#include "engine/data/FieldVisitor.h"

namespace VelkGames::Config::Runner {

// The simple runner's run speed, world units per second.
class RunnerConfig {
 public:
  float GetRunSpeed() const { return runSpeed; }

  float runSpeed = 0.0f;

  void Fields(engine::FieldVisitor& v) { v("runSpeed", runSpeed); }
};

}  // namespace VelkGames::Config::Runner
