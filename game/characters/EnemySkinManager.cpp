/*
 * Shows the enemy while it lives and plays its death. Start keeps the physics and blood off,
 * SetState drives the animator, and ActivatePhysics hands the skin over to the throw and the
 * recorded fall, then starts Removal.
 */
#include "game/characters/EnemySkinManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/characters/AnimationFromPhysics.h"

void EnemySkinManager::Fields(engine::FieldVisitor& v) {
  v("animationFromPhysics", animationFromPhysics);
  v("skin", skin);
  v("destroyTime", destroyTime);
  v("damage", damage);
  v("startHealt", startHealt);
  v("enemyAnimator", enemyAnimator);
  v("mainBody", mainBody);
  v("mainCollider", mainCollider);
  v("impulse", impulse);
  v("bloodParticle", bloodParticle);
}

void EnemySkinManager::Start() {
  if (bloodParticle) bloodParticle->GetGameObject().SetActive(false);
  if (mainBody) mainBody->SetKinematic(true);
  if (mainCollider) mainCollider->SetEnabled(false);
}

void EnemySkinManager::SetState(VelkGames::Runner::RunnerState enemyState) {
  // The enumerator's number goes straight to the animator, so reordering RunnerState changes which
  // animation plays.
  if (enemyAnimator) enemyAnimator->SetInteger("state", static_cast<int32_t>(enemyState));
}

void EnemySkinManager::ActivatePhysics(const engine::Vector3& direction) {
  // The animator stops first, or it would keep writing poses over the fall.
  if (enemyAnimator) enemyAnimator->SetEnabled(false);
  if (mainCollider) mainCollider->SetEnabled(true);
  if (mainBody) {
    // Forces have no effect on a kinematic body, so this comes before AddForce. A direction of
    // length 1 gives a push of exactly `impulse`.
    mainBody->SetKinematic(false);
    mainBody->AddForce(direction * impulse, engine::ForceMode::Impulse);
  }
  if (animationFromPhysics) animationFromPhysics->PlayAnimation();
  StartRoutine(Removal());
}

void EnemySkinManager::ReserveDeaths(size_t count) {
  GetWorld().GetRoutines().Reserve(count, [this] { return Removal(); });
  if (animationFromPhysics) animationFromPhysics->ReservePlaybacks(count);
}

engine::Routine EnemySkinManager::Removal() {
  if (bloodParticle) bloodParticle->GetGameObject().SetActive(true);
  co_await engine::WaitSeconds{destroyTime};
  // Listeners run before the destruction, while the transform and its children still exist.
  OnRemoval.Raise(GetTransform());
  GetWorld().Destroy(GetGameObject());
}
