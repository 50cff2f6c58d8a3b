/*
 * Presents a PlayerController as a run manager. Radius, velocity and speed are read through the
 * controller on each call, and an absent reference gives zero. Start runs Init with the arena
 * before the base Start, and StartRun switches on this component before the controller.
 */
#include "game/movement/roadkit/FreeRoamRunManager.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace VelkGames::Runner {

void FreeRoamRunManager::Fields(engine::FieldVisitor& v) {
  IRunManager::Fields(v);
  v("controller", controller);
  v("arena", arena);
}

float FreeRoamRunManager::GetRadius() const {
  const PlayerController* free = controller.Get();
  return free && free->capsuleCollider ? free->capsuleCollider->GetRadius() : 0.0f;
}

engine::Vector3 FreeRoamRunManager::GetVelocity() const {
  const PlayerController* free = controller.Get();
  return free && free->body ? free->body->GetVelocity() : engine::Vector3(0.0f);
}

RunningParams FreeRoamRunManager::GetRunningParams() const {
  // The second value stays zero; only the controller's configured speed is reported, not the
  // body's actual velocity.
  return {controller ? controller->GetSpeed() : 0.0f, 0.0f};
}

void FreeRoamRunManager::Start() {
  Init(arena.Get());
  IRunManager::Start();
}

void FreeRoamRunManager::StartRun() {
  IRunManager::StartRun();
  SetEnabled(true);
  if (PlayerController* free = controller.Get()) free->StartControl();
}

void FreeRoamRunManager::StopRun() {
  IRunManager::StopRun();
  SetEnabled(false);
}

}  // namespace VelkGames::Runner
