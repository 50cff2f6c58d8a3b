#include "game/movement/roadkit/SimpleArenaManager.h"

#include "game/characters/PlayerManager.h"
#include "game/movement/NotImplemented.h"

namespace VelkGames::Runner {

void SimpleArenaManager::Fields(engine::FieldVisitor& v) {
  IArenaManager::Fields(v);
  v("startPivot", startPivot);
  v("endPivot", endPivot);
  v("road", road);
  v("cameraStartPivot", cameraStartPivot);
  v("cameraEndPivot", cameraEndPivot);
}

engine::Vector3 SimpleArenaManager::GetRoadSize() const {
  return road ? road->GetLossyScale() : engine::Vector3(0.0f);
}

void SimpleArenaManager::SetPlayer(PlayerManager& player) {
  if (engine::Transform* pivot = startPivot.Get()) {
    player.GetTransform().SetPositionAndRotation(pivot->GetPosition(), pivot->GetRotation());
  }
}

void SimpleArenaManager::ActivateFinish() { throw NotImplemented("SimpleArenaManager.ActivateFinish"); }

}  // namespace VelkGames::Runner
