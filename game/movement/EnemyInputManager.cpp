#include "game/movement/EnemyInputManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace VelkGames::Runner {

void EnemyInputManager::UpdateBehaviour(const engine::Transform& player) {
  const engine::Vector3 own = GetTransform().GetPosition();
  const engine::Vector3 target = player.GetPosition();
  const float s = engine::SqrDistance(target, own);
  if (s < kStartSqr) {
    inControll_ = true;
    engine::Vector2 pointer(0.0f);
    if (auto* input = GetWorld().GetSystem<engine::Input>()) pointer = input->GetPointerPosition();
    onStartControl_.Raise(pointer, s > kRunSqr ? RunnerState::Walk : RunnerState::Run);
  } else if (s > kStopSqr) {
    inControll_ = false;
    onEndControl_.Raise(engine::Vector2(0.0f));
  }
  if (inControll_) onControl_.Raise(engine::Normalized(target - own));
}

}  // namespace VelkGames::Runner
