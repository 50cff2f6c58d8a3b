#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/movement/RunnerState.h"

namespace VelkGames::Runner {

// The source of steering for one body runner: start (with a state), steps, end.
class BodyInputManager : public engine::Behaviour {
 public:
  virtual engine::Event<engine::Vector2, RunnerState>& OnStartControl() = 0;
  virtual engine::Event<engine::Vector3>& OnControl() = 0;
  virtual engine::Event<engine::Vector2>& OnEndControl() = 0;
};

}  // namespace VelkGames::Runner
