#include "game/movement/BodyPlayerCameraManager.h"

#include "game/level/IArenaManager.h"

namespace VelkGames::Runner {

void BodyPlayerCameraManager::Init(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>&) {
  started_ = false;
  mainCamera_ = engine::Camera::GetMain(GetWorld());
  engine::Transform* camera = mainCamera_ ? &mainCamera_->GetTransform() : nullptr;
  engine::Transform* pivot = arenaManager ? arenaManager->GetCameraStartPivor() : nullptr;
  if (camera && pivot) camera->SetPositionAndRotation(pivot->GetPosition(), pivot->GetRotation());
}

void BodyPlayerCameraManager::StartRun(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>&) {
  started_ = true;
  if (mainCamera_) deltaPosition_ = mainCamera_->GetTransform().GetPosition() - GetTransform().GetPosition();
}

void BodyPlayerCameraManager::Running(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>&) {
  if (!started_) return;
  if (mainCamera_) mainCamera_->GetTransform().SetPosition(GetTransform().GetPosition() + deltaPosition_);
}

}  // namespace VelkGames::Runner
