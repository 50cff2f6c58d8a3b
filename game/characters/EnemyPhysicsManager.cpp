/*
 * Keeps a ragdoll switched off until it is needed. Init must run first: it collects the bodies and
 * colliders, which TriggerPhysics then switches together. ActivatePhysics turns them on once and
 * starts the timed removal.
 */
#include "game/characters/EnemyPhysicsManager.h"

#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

void EnemyPhysicsManager::Fields(engine::FieldVisitor& v) {
  v("destroyTime", destroyTime);
  v("mainCollider", mainCollider);
  v("impulse", impulse);
}

void EnemyPhysicsManager::Init(engine::Transform& bodiesContent) {
  // Starting from a clean state lets Init run again with other content without keeping old parts.
  isActive = false;
  rigidbodies.clear();
  colliders.clear();
  engine::GameObject& content = bodiesContent.GetGameObject();
  for (engine::Rigidbody* body : content.GetComponentsInChildren<engine::Rigidbody>(true)) rigidbodies.emplace_back(body);
  for (engine::Collider* collider : content.GetComponentsInChildren<engine::Collider>(true)) colliders.emplace_back(collider);
  TriggerPhysics(false);
  auto* physics = GetWorld().GetSystem<engine::PhysicsWorld>();
  if (!physics || !mainCollider) return;
  for (auto& collider : colliders) {
    // The ragdoll's parts overlap the main collider, so that pair is ignored; the main collider
    // may itself be in the list and is skipped.
    if (collider && collider.Get() != mainCollider.Get()) physics->IgnoreCollision(*collider, *mainCollider);
  }
}

void EnemyPhysicsManager::TriggerPhysics(bool isOn) {
  for (auto& body : rigidbodies) {
    // A kinematic body is not moved by forces or gravity, so the parts hold their pose until this
    // is turned off.
    if (body) body->SetKinematic(!isOn);
  }
  for (auto& collider : colliders) {
    if (collider) collider->SetEnabled(isOn);
  }
}

void EnemyPhysicsManager::ActivatePhysics(const engine::Vector3&, EnemySkinManager*) {
  if (isActive) return;
  isActive = true;
  if (mainCollider) mainCollider->SetEnabled(false);
  TriggerPhysics(true);
  StartRoutine(DestroyLater());
}

engine::Routine EnemyPhysicsManager::DestroyLater() {
  co_await engine::WaitSeconds{destroyTime};
  GetWorld().Destroy(GetGameObject());
}
