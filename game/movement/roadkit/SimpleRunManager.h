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
  engine::Vector3 GetVelocity() const override { return velocity; }
  engine::Transform* GetPathDirection() const override { return &GetTransform(); }
  RunningParams GetRunningParams() const override;

  bool IsInRun() const { return inRun; }
  engine::Vector3 GetStartPosition() const { return startPosition; }
  engine::Vector3 GetCentrePosition() const { return positionZ; }
  engine::Vector3 GetTargetPosition() const { return position; }
  float GetDeltaXNormilized() const { return deltaXNormilized; }
  float GetOldDeltaXNormilized() const { return oldDeltaXNormilized; }
  float GetRoadDeltaX() const { return roadDeltaX; }
  float GetTurn() const { return turn; }

  engine::Ref<engine::CapsuleCollider> capsule;
  engine::Ref<engine::Rigidbody> body;
  engine::Asset<Config::Runner::RunnerConfig> runnerConfig;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override { Running(); }

 private:
  void Steer();

  engine::Vector3 velocity{0.0f};
  bool inRun = false;
  engine::Vector3 startPosition{0.0f};
  engine::Vector3 positionZ{0.0f};  // the point on the centre line reached so far
  engine::Vector3 position{0.0f};
  float turn = 0.0f;
  float deltaXNormilized = 0.0f;
  float oldDeltaXNormilized = 0.0f;
  float roadDeltaX = 0.0f;  // half the usable road width
  float mousePositionX = 0.0f;
};

}  // namespace VelkGames::Runner
