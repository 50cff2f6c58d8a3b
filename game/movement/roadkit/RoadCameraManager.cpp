#include "game/movement/roadkit/RoadCameraManager.h"

#include "game/movement/IRunManager.h"

namespace VelkGames::Runner {

void RoadCameraManager::Init(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>& runManager) {
  mainCamera_ = engine::Camera::GetMain(GetWorld());
  engine::Transform* cameraPivot = arenaManager ? arenaManager->GetCameraStartPivor() : nullptr;
  engine::Transform* playerPivot = arenaManager ? arenaManager->GetPlayerStartPivor() : nullptr;
  if (!cameraPivot || !playerPivot) return;
  if (engine::Camera* camera = mainCamera_.Get()) {
    camera->GetTransform().SetPositionAndRotation(cameraPivot->GetPosition(), cameraPivot->GetRotation());
  }
  runManager.GetTransform().SetPosition(playerPivot->GetPosition());
  deltaPosition_ = playerPivot->GetPosition() - cameraPivot->GetPosition();
}

void RoadCameraManager::Running(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>& runManager) {
  if (engine::Camera* camera = mainCamera_.Get()) {
    camera->GetTransform().SetPosition(runManager.GetTransform().GetPosition() - deltaPosition_);
  }
}

}  // namespace VelkGames::Runner
