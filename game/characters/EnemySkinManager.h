#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/movement/RunnerState.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace engine
namespace VelkGames::Animation {
class AnimationFromPhysics;
}

// The visible enemy: its look, animator, stats and death (thrown, baked fall, blood, removal).
class EnemySkinManager : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  void SetState(VelkGames::Runner::RunnerState enemyState);
  void ActivatePhysics(const engine::Vector3& direction);
  // Keeps memory for `count` deaths under way at once, their removals and falls.
  void ReserveDeaths(size_t count);

  float GetDamage() const { return damage; }
  float GetStartHealt() const { return startHealt; }

  engine::Ref<VelkGames::Animation::AnimationFromPhysics> animationFromPhysics;
  engine::Ref<engine::SkinnedMeshRenderer> skin;
  float destroyTime = 2.0f;  // seconds from death to removal
  float damage = 1.0f;
  float startHealt = 0.1f;
  engine::Ref<engine::Animator> enemyAnimator;
  engine::Ref<engine::Rigidbody> mainBody;
  engine::Ref<engine::Collider> mainCollider;
  float impulse = 100.0f;
  engine::Ref<engine::Transform> bloodParticle;

  // Raised with the skin's transform just before its removal destroys it and what it carries.
  engine::Event<engine::Transform&> OnRemoval;

 protected:
  void Start() override;

 private:
  engine::Routine Removal();
};
