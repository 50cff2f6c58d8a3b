/*
 * Each update raises steering events from the squared distance to the player, and adds a unit
 * direction toward the player while inControll is set.
 */
#include "game/movement/EnemyInputManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace VelkGames::Runner {

void EnemyInputManager::UpdateBehaviour(const engine::Transform& player) {
  const engine::Vector3 own = GetTransform().GetPosition();
  const engine::Vector3 target = player.GetPosition();
  const float s = engine::SqrDistance(target, own);
  // Start is raised on every update in range, not just on entry, so the state follows the
  // distance: 10 units gives 100 and Run, 25 gives 625 and Walk, while 31 gives 961 and leaves
  // inControll unchanged.
  if (s < kStartSqr) {
    inControll = true;
    engine::Vector2 pointer(0.0f);
    if (auto* input = GetWorld().GetSystem<engine::Input>()) pointer = input->GetPointerPosition();
    onStartControl.Raise(pointer, s > kRunSqr ? RunnerState::Walk : RunnerState::Run);
  } else if (s > kStopSqr) {
    inControll = false;
    onEndControl.Raise(engine::Vector2(0.0f));
  }
  if (inControll) onControl.Raise(engine::Normalized(target - own));
}

}  // namespace VelkGames::Runner
