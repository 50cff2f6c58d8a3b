#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/movement/BodyInputManager.h"
#include "game/movement/IRunManager.h"

namespace engine {
class Rigidbody;
class CapsuleCollider;
class ParticleSystem;
}  // namespace engine
class PlayerManager;

namespace VelkGames::Runner {

// Moves one rigid body freely over the floor from an input source's steering: velocity from
// the direction, a smooth turn toward the direction of travel, and a walk effect while steered.
class BodyRunManager : public RunManagerEvents<PlayerManager> {
 public:
  void Fields(engine::FieldVisitor& v) override;

  float GetRadius() const override;
  void StartRun() override;
  void StopRun() override;
  void Running() override { IRunManager::Running(); }
  engine::Vector3 GetVelocity() const override;
  engine::Transform* GetPathDirection() const override;
  RunningParams GetRunningParams() const override;

  void StartControl(engine::Vector2 point, RunnerState state);
  void Control(engine::Vector3 deltaInWorld);
  void EndControl(engine::Vector2 point);
  // Once a frame: from the owner, or from this runner's own Update once asked to turn every
  // frame (before its first frame; an enemy's runner is asked so), until a pause.
  void UpdateRotation();
  void TurnEveryFrame() { turnsItself = true; }
  void PauseTurn(bool paused) { turnPaused = paused; }
  void CleareEvents();

  float GetSpeed() const { return speed; }
  void SetSpeed(float value) { speed = value; }
  float GetCHealt01() const { return cHealt01; }
  engine::Quaternion GetTargetRotation() const { return rotation; }

  engine::Ref<BodyInputManager> inputManager;
  engine::Ref<engine::CapsuleCollider> capsuleCollider;
  float speed = 1.0f;  // units per second at full steering
  engine::Ref<engine::ParticleSystem> walkParticle;
  // From here on what every turn reads, on one cache line of its own.
  alignas(64) engine::Ref<engine::Rigidbody> body;
  float rotationSpeed = 5.0f;  // interpolation factor per second

 protected:
  void Start() override;
  void Update() override;

 private:
  void StopBody();

  bool turnsItself = false;
  bool turnPaused = false;
  engine::Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};
  float cHealt01 = 0.0f;
};

}  // namespace VelkGames::Runner
