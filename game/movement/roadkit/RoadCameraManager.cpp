/*
 * Init places the camera and the runner on the arena's two start pivots and records the offset
 * between them; Running then subtracts that offset from the runner's position to place the camera.
 * Init must come first, since it also finds the camera.
 */
#include "game/movement/roadkit/RoadCameraManager.h"

#include "game/movement/IRunManager.h"

namespace VelkGames::Runner {

void RoadCameraManager::Init(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>& runManager) {
  mainCamera = engine::Camera::GetMain(GetWorld());
  engine::Transform* cameraPivot = arenaManager ? arenaManager->GetCameraStartPivor() : nullptr;
  engine::Transform* playerPivot = arenaManager ? arenaManager->GetPlayerStartPivor() : nullptr;
  // With either pivot absent nothing is moved and the previous offset stays.
  if (!cameraPivot || !playerPivot) return;
  if (engine::Camera* camera = mainCamera.Get()) {
    camera->GetTransform().SetPositionAndRotation(cameraPivot->GetPosition(), cameraPivot->GetRotation());
  }
  runManager.GetTransform().SetPosition(playerPivot->GetPosition());
  deltaPosition = playerPivot->GetPosition() - cameraPivot->GetPosition();
}

void RoadCameraManager::Running(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>& runManager) {
  if (engine::Camera* camera = mainCamera.Get()) {
    camera->GetTransform().SetPosition(runManager.GetTransform().GetPosition() - deltaPosition);
  }
}

}  // namespace VelkGames::Runner
