#pragma once
#include "engine/core/Transform.h"
#include "game/movement/BodyInputManager.h"

namespace VelkGames::Runner {

// Steers an enemy straight at the hero: walking when far, running when near, and holding its
// choice in the band between the start and stop distances.
class EnemyInputManager : public BodyInputManager {
 public:
  static constexpr float kStartSqr = 900.0f;  // 30 units
  static constexpr float kStopSqr = 1000.0f;  // about 31.6 units
  static constexpr float kRunSqr = 400.0f;    // 20 units

  engine::Event<engine::Vector2, RunnerState>& OnStartControl() override { return onStartControl; }
  engine::Event<engine::Vector3>& OnControl() override { return onControl; }
  engine::Event<engine::Vector2>& OnEndControl() override { return onEndControl; }

  // One steering update toward the player's transform.
  void UpdateBehaviour(const engine::Transform& player);
  bool IsInControll() const { return inControll; }

 private:
  engine::Event<engine::Vector2, RunnerState> onStartControl;
  engine::Event<engine::Vector3> onControl;
  engine::Event<engine::Vector2> onEndControl;
  bool inControll = false;
};

}  // namespace VelkGames::Runner
