/*
 * Reads the arena's layout from placed objects: the road's scale serves as its size, and the start
 * pivot sets the hero's position and rotation.
 */
#include "game/level/PivotArenaManager.h"

#include "game/characters/PlayerManager.h"

namespace VelkGames::Runner {

void PivotArenaManager::Fields(engine::FieldVisitor& v) {
  IArenaManager::Fields(v);
  v("startPivot", startPivot);
  v("endPivot", endPivot);
  v("road", road);
  v("cameraStartPivot", cameraStartPivot);
  v("cameraEndPivot", cameraEndPivot);
}

engine::Vector3 PivotArenaManager::GetRoadSize() const {
  // An arena without a road reports zero size instead of failing.
  return road ? road->GetLossyScale() : engine::Vector3(0.0f);
}

void PivotArenaManager::SetPlayer(PlayerManager& player) {
  // Without a start pivot the hero stays where it was created.
  if (engine::Transform* pivot = startPivot.Get()) {
    player.GetTransform().SetPositionAndRotation(pivot->GetPosition(), pivot->GetRotation());
  }
}

}  // namespace VelkGames::Runner
