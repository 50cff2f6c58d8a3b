/*
 * Moves the world's main camera between the arena's pivots and along with the runner. Init must
 * come first, as it looks up the camera that the other calls move; StartRun then measures the
 * offset that Running subtracts each time. A missing camera, arena or pivot leaves the camera
 * where it is.
 */
#include "game/movement/roadkit/SimpleCameraManager.h"

#include "game/movement/IRunManager.h"

namespace VelkGames::Runner {
namespace {

void PutOn(engine::Camera* camera, const engine::Transform* pivot) {
  if (camera && pivot) camera->GetTransform().SetPositionAndRotation(pivot->GetPosition(), pivot->GetRotation());
}

}  // namespace

void SimpleCameraManager::Init(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>&) {
  mainCamera = engine::Camera::GetMain(GetWorld());
  PutOn(mainCamera.Get(), arenaManager ? arenaManager->GetCameraStartPivor() : nullptr);
}

void SimpleCameraManager::StartRun(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>& runManager) {
  if (engine::Transform* pivot = arenaManager ? arenaManager->GetCameraStartPivor() : nullptr) {
    // A runner at z 5 and a pivot at z -3 give 8; with the runner at 20 the camera is put at 12.
    deltaPosition = runManager.GetTransform().GetPosition() - pivot->GetPosition();
  }
}

void SimpleCameraManager::StopRun(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>&) {
  PutOn(mainCamera.Get(), arenaManager ? arenaManager->GetCameraEndPivot() : nullptr);
}

void SimpleCameraManager::Running(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>& runManager) {
  if (engine::Camera* camera = mainCamera.Get()) {
    camera->GetTransform().SetPosition(runManager.GetTransform().GetPosition() - deltaPosition);
  }
}

}  // namespace VelkGames::Runner
