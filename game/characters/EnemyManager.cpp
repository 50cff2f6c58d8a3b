/*
 * Runs an enemy body from skin to death. Setup attaches the skin, Start reads its health and
 * follows the runner's state, and OnTriggerEnter turns contacts into stuns, hits on the hero or
 * damage. A killing hit ends in Destroy, where the skin leaves the body and outlives it.
 */
#include "game/characters/EnemyManager.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/characters/ChainManager.h"
#include "game/characters/EnemySkinManager.h"
#include "game/characters/PlayerManager.h"

void EnemyManager::Fields(engine::FieldVisitor& v) {
  v("inputManager", inputManager);
  v("runManager", runManager);
  v("skinManager", skinManager);
  v("skinContainer", skinContainer);
}

EnemySkinManager* EnemyManager::GetEnemySkinManager() const { return skinManager.Get(); }

float EnemyManager::GetDamage() const { return skinManager ? skinManager->GetDamage() : 0.0f; }

void EnemyManager::Setup(EnemySkinManager& skin) {
  // Setting the same skin again must not destroy it.
  if (auto* old = skinManager.Get(); old && old != &skin) GetWorld().Destroy(old->GetGameObject());
  skinManager = &skin;
  engine::Transform& transform = skin.GetTransform();
  transform.SetParent(skinContainer.Get(), false);
  transform.SetLocalPosition(engine::Vector3(0.0f));
  transform.SetLocalRotation(engine::Identity());
  skin.SetState(VelkGames::Runner::RunnerState::Idle);
}

void EnemyManager::Start() {
  // Health is read once, here, so a skin set up later changes the damage but not the health.
  // Without a skin it stays 0.
  if (skinManager) healt = skinManager->GetStartHealt();
  if (auto* runner = runManager.Get()) {
    runner->OnStateChanged().Subscribe<&EnemyManager::OnRunnerStateChanged>(this);
    runner->TurnEveryFrame();
  }
}

void EnemyManager::OnRunnerStateChanged() {
  if (skinManager && runManager) skinManager->SetState(runManager->GetState());
}

void EnemyManager::SetIsActive(bool active) {
  IsActive = active;
  if (auto* runner = runManager.Get()) runner->PauseTurn(!active);
}

void EnemyManager::UpdateBehaviour(PlayerManager& playerManager) {
  if (auto* input = inputManager.Get()) input->UpdateBehaviour(playerManager.GetTransform());
}

// Returns true when the hit leaves no health, and exactly 0 counts: 0.1 health minus 0.1 damage is
// a kill. Removing the body is left to the caller.
bool EnemyManager::PlayerAtack(float demag) {
  healt -= demag;
  OnPlayerAtack.Raise();
  return healt <= 0.0f;
}

void EnemyManager::Destroy(const engine::Vector3& direction) {
  if (dead) return;
  dead = true;
  if (auto* skin = skinManager.Get()) {
    // The skin leaves the body first, keeping its place in the world, because destroying the body
    // would take its children along.
    skin->GetTransform().SetParent(nullptr, true);
    skin->ActivatePhysics(direction);
  }
  GetWorld().Destroy(GetGameObject());
}

void EnemyManager::StopActive(float stopTime) { StartRoutine(Stun(stopTime)); }

void EnemyManager::ReserveStuns(size_t count) {
  GetWorld().GetRoutines().Reserve(count, [this] { return Stun(0.0f); });
}

engine::Routine EnemyManager::Stun(float stopTime) {
  if (stopTime > kMaxStun) stopTime = kMaxStun;
  SetIsActive(false);
  co_await engine::WaitSeconds{stopTime};
  SetIsActive(true);
}

void EnemyManager::OnTriggerEnter(engine::Collider& other) {
  // A dead body stays until the end of the frame and can still be touched, hence the first test.
  if (dead || !other.IsTrigger()) return;
  engine::GameObject& object = other.GetGameObject();
  if (IsActive && runManager) {
    if (auto* otherRunner = object.GetComponent<VelkGames::Runner::BodyRunManager>()) {
      const engine::Vector3 relative = runManager->GetVelocity() - otherRunner->GetVelocity();
      const float speedSqr = engine::SqrMagnitude(relative);
      // The relative speed doubles as the stun time in seconds: a bump at 2 units per second stuns
      // for 2 seconds, one at 4 is cut to kMaxStun, 2.5.
      if (speedSqr > kBumpSpeedSqr) StopActive(std::sqrt(speedSqr));
    }
  }
  if (auto* hero = object.GetComponent<PlayerManager>()) {
    hero->OnEnemyHit(*this);
    return;
  }
  auto* chain = object.GetComponent<ChainManager>();
  if (!chain || !chain->GetPlayerManager()) return;
  if (!PlayerAtack(chain->GetPlayerManager()->GetPlayerProbs().demag)) return;
  chain->StartTimer();
  const engine::Vector3 up(0, 1, 0);
  // The throw points away from the weapon along the ground, plus a lift. For an enemy straight
  // along x, (1, 0.3, 0) normalizes to about (0.96, 0.29, 0).
  engine::Vector3 away = engine::ProjectOnPlane(GetTransform().GetPosition() - object.GetTransform().GetPosition(), up);
  const engine::Vector3 direction = engine::Normalized(engine::Normalized(away) + up * kThrowLift);
  Destroy(direction);
}
