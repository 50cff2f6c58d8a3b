/*
 * Init finds the main camera and moves it to the pivot, StartRun records its offset from this
 * object, and Running adds that offset to the object's current position. Init must come first,
 * since it fills the camera reference that the other two use.
 */
#include "game/movement/BodyPlayerCameraManager.h"

#include "game/level/IArenaManager.h"

namespace VelkGames::Runner {

void BodyPlayerCameraManager::Init(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>&) {
  started = false;
  mainCamera = engine::Camera::GetMain(GetWorld());
  engine::Transform* camera = mainCamera ? &mainCamera->GetTransform() : nullptr;
  engine::Transform* pivot = arenaManager ? arenaManager->GetCameraStartPivor() : nullptr;
  if (camera && pivot) camera->SetPositionAndRotation(pivot->GetPosition(), pivot->GetRotation());
}

void BodyPlayerCameraManager::StartRun(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>&) {
  started = true;
  // With the camera at (0, 10, -8) and this object at (0, 0, 2) the offset is (0, 10, -10); once
  // the object reaches (3, 0, 5), Running puts the camera at (3, 10, -5).
  if (mainCamera) deltaPosition = mainCamera->GetTransform().GetPosition() - GetTransform().GetPosition();
}

void BodyPlayerCameraManager::Running(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>&) {
  if (!started) return;
  if (mainCamera) mainCamera->GetTransform().SetPosition(GetTransform().GetPosition() + deltaPosition);
}

}  // namespace VelkGames::Runner
