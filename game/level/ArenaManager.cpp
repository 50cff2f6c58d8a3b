#include "game/level/ArenaManager.h"

#include "engine/core/GameObject.h"
#include "game/characters/PlayerManager.h"

namespace VelkGames::Runner {

void ArenaManager::Fields(engine::FieldVisitor& v) {
  IArenaManager::Fields(v);
  v("startPivot", startPivot);
  v("endPivot", endPivot);
  v("road", road);
  v("cameraStartPivot", cameraStartPivot);
  v("cameraEndPivot", cameraEndPivot);
  v("startText", startText);
}

engine::Vector3 ArenaManager::GetRoadSize() const {
  return road ? road->GetLossyScale() : engine::Vector3(0.0f);
}

void ArenaManager::SetPlayer(PlayerManager& player) {
  if (engine::Transform* pivot = startPivot.Get()) {
    player.GetTransform().SetPositionAndRotation(pivot->GetPosition(), pivot->GetRotation());
  }
}

void ArenaManager::ActivateFinish() {
  if (auto* finish = finishManager.Get()) finish->ActivateFinish();
}

void ArenaManager::StartLevel() {
  if (startText) startText->GetGameObject().SetActive(true);
}

void ArenaManager::Start() {
  if (startText) startText->GetGameObject().SetActive(false);
}

}  // namespace VelkGames::Runner
