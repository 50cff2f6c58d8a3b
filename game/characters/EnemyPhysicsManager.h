#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine
class EnemySkinManager;

// Switches a ragdoll of rigid bodies on, once, and removes its object a little later.
class EnemyPhysicsManager : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  void Init(engine::Transform& bodiesContent);
  void TriggerPhysics(bool isOn);
  void ActivatePhysics(const engine::Vector3& direction, EnemySkinManager* skinManager);

  bool IsPhysicsActive() const { return isActive; }
  size_t GetBodyCount() const { return rigidbodies.size(); }

  float destroyTime = 0.75f;  // seconds from activation to removal
  engine::Ref<engine::Collider> mainCollider;
  float impulse = 0.0f;

 private:
  engine::Routine DestroyLater();

  std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
  bool isActive = false;
  std::vector<engine::Ref<engine::Collider>> colliders;
};
