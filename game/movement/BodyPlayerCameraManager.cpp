#include "game/movement/BodyPlayerCameraManager.h"

#include "game/level/IArenaManager.h"
#include "game/movement/MainCamera.h"

namespace VelkGames::Runner {

void BodyPlayerCameraManager::Init(IArenaManager<PlayerManager>* arenaManager, IRunManager<PlayerManager>&) {
  started = false;
  mainCamera = FindMainCamera(GetWorld());
  engine::Transform* camera = mainCamera.Get();
  engine::Transform* pivot = arenaManager ? arenaManager->GetCameraStartPivor() : nullptr;
  if (camera && pivot) camera->SetPositionAndRotation(pivot->GetPosition(), pivot->GetRotation());
}

void BodyPlayerCameraManager::StartRun(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>&) {
  started = true;
  if (engine::Transform* camera = mainCamera.Get()) deltaPosition = camera->GetPosition() - GetTransform().GetPosition();
}

void BodyPlayerCameraManager::Running(IArenaManager<PlayerManager>*, IRunManager<PlayerManager>&) {
  if (!started) return;
  if (engine::Transform* camera = mainCamera.Get()) camera->SetPosition(GetTransform().GetPosition() + deltaPosition);
}

}  // namespace VelkGames::Runner
