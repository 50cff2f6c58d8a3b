#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "game/movement/IRunManager.h"
#include "game/movement/roadkit/RunnerConfig.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine
class PlayerManager;

namespace VelkGames::Runner {

// Runs a body straight along world forward at the configured speed, shifted sideways inside the
// arena's road by a dragged value. It steps the physics world itself, once per frame: while
// it exists the automatic simulation is off.
class SimpleRunManager : public RunManagerEvents<PlayerManager> {
 public:
  void Fields(engine::FieldVisitor& v) override;

  float GetRadius() const override;
  void StartRun() override;
  void StopRun() override;
  // The step, after every frame's updates.
  void Running() override;
  engine::Vector3 GetVelocity() const override { return velocity_; }
  engine::Transform* GetPathDirection() const override { return &GetTransform(); }
  RunningParams GetRunningParams() const override;

  bool IsInRun() const { return inRun_; }
  engine::Vector3 GetStartPosition() const { return startPosition_; }
  engine::Vector3 GetCentrePosition() const { return positionZ_; }
  engine::Vector3 GetTargetPosition() const { return position_; }
  float GetDeltaXNormilized() const { return deltaXNormilized_; }
  float GetOldDeltaXNormilized() const { return oldDeltaXNormilized_; }
  float GetRoadDeltaX() const { return roadDeltaX_; }
  float GetTurn() const { return turn_; }

  engine::Ref<engine::CapsuleCollider> capsule;
  engine::Ref<engine::Rigidbody> body;
  engine::Asset<Config::Runner::RunnerConfig> runnerConfig;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override { Running(); }

 private:
  void Steer();

  engine::Vector3 velocity_{0.0f};
  bool inRun_ = false;
  engine::Vector3 startPosition_{0.0f};
  engine::Vector3 positionZ_{0.0f};  // the point on the centre line reached so far
  engine::Vector3 position_{0.0f};
  float turn_ = 0.0f;
  float deltaXNormilized_ = 0.0f;
  float oldDeltaXNormilized_ = 0.0f;
  float roadDeltaX_ = 0.0f;  // half the usable road width
  float mousePositionX_ = 0.0f;
};

}  // namespace VelkGames::Runner
