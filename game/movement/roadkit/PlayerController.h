#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/movement/PlayerInputManager.h"

namespace engine {
class Animator;
class Camera;
class CapsuleCollider;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace VelkGames::Runner {

// A self-contained character controller: moves a body over the floor along the drag's
// direction, faces that way at once, and drives the run, idle, win and lose states and the
// shown health of an animator.
class PlayerController : public engine::Behaviour {
 public:
  static constexpr float kHealthStep = 0.05f;  // smaller changes of health are not shown

  void Fields(engine::FieldVisitor& v) override;

  void StartControl();
  void SetHealth(float healt01, bool force = false);
  void Win();
  void Lose();
  void CleareEvents();
  void OnStartControl(engine::Vector2 point, RunnerState state);
  void OnEndControl(engine::Vector2 point);
  void OnControl(engine::Vector3 deltaInWorld);

  float GetSpeed() const { return speed; }
  void SetSpeed(float value) { speed = value; }
  float GetCHealt01() const { return cHealt01; }
  engine::Vector3 GetCameraRight() const { return cameraRight; }
  engine::Vector3 GetCameraForward() const { return cameraForward; }

  engine::Ref<PlayerInputManager> inputManager;
  engine::Ref<engine::Rigidbody> body;
  engine::Ref<engine::Camera> playerCamera;
  engine::Ref<engine::CapsuleCollider> capsuleCollider;
  float speed = 1.0f;  // units per second
  int32_t groundMask = 0;
  engine::Ref<engine::Animator> playerAnimator;
  engine::Ref<engine::ParticleSystem> walkParticle;

 protected:
  void Start() override;

 private:
  // Ends control, leaving the animator in the outcome's state ("win" or "lose").
  void End(const char* outcome);
  void SetAnimatorStates(bool idle, bool run, bool win, bool lose);
  void StopBody();

  engine::Vector3 cameraRight{0.0f};
  engine::Vector3 cameraForward{0.0f};
  float cHealt01 = 0.0f;
};

}  // namespace VelkGames::Runner
