#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/movement/IRunManager.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Rigidbody;
}  // namespace engine
namespace Tovask::Runner {
class RoadManager;
class RoadsManager;
}  // namespace Tovask::Runner
class PlayerManager;

namespace VelkGames::Runner {

// Runs a body along a course of bent roads: a step forward every frame, sideways by a value the
// player drags, into the neighbouring lane past a lane's edge, on to the next group at each
// road's end, and stops at the end of the course.
class RoadRunManager : public RunManagerEvents<PlayerManager> {
 public:
  void Fields(engine::FieldVisitor& v) override;

  float GetRadius() const override;
  // Puts the body half-way along its lane's first road. Tells no camera.
  void Init(IArenaManager<PlayerManager>* arenaManager) override;
  void StartRun() override { inRun = true; }
  void StopRun() override { inRun = false; }
  // Back to the start of the course, running; the body glides there over the next frames.
  void RessetRun(IArenaManager<PlayerManager>* arenaManager) override;
  engine::Vector3 GetVelocity() const override { return velocity; }
  engine::Transform* GetPathDirection() const override { return pathDirection.Get(); }
  RunningParams GetRunningParams() const override { return {2.0f, 0.0f}; }

  // Swaps the visible model for another, keeping the animation controller.
  void SetAnimator(engine::Animator& animator);
  void SetRouadIndex(int32_t index) { rouadIndex = index; }
  // Puts the runner near the end of the course, faster.
  void SetLastRoad();
  // Past a lane's edge (beyond -1..1) into the neighbouring lane, entering it from its far edge.
  void CheckChangeRoad(float& deltaX);

  bool IsInRun() const { return inRun; }
  bool GetIsLastPart() const { return isLastPart; }
  void SetIsLastPart(bool value) { isLastPart = value; }
  int32_t GetRouadIndex() const { return rouadIndex; }
  int32_t GetGroupIndex() const { return groupIndex; }
  float GetPositionZ() const { return positionZ; }
  engine::Vector3 GetTargetPosition() const { return position; }
  float GetTurn() const { return turn; }
  float GetDeltaXNormilized() const { return deltaXNormilized; }
  void SetDeltaXNormilized(float value) { deltaXNormilized = value; }
  float GetSpeedValue() const { return speedValue; }
  Tovask::Runner::RoadManager* GetRoadManager() const;

  engine::Ref<engine::Transform> pathDirection;
  engine::Ref<engine::Transform> pathRealDirection;
  engine::Ref<engine::Animator> runAnimator;
  bool autoControl = true;  // runs forward without the pointer held
  engine::Ref<engine::CapsuleCollider> capsule;
  engine::Ref<engine::Rigidbody> body;
  int32_t rouadIndex = 0;  // current lane
  bool isMain = true;      // pointer drags steer it
  float speed = 1.0f;      // forward step factor: 2 x speed units per frame
  std::vector<int32_t> modifications;

 protected:
  void Awake() override;
  // The per-frame step, after the frame's updates.
  void LateUpdate() override;

 private:
  void Steer(float& lateralExtent);
  // False when the course has ended in this step.
  bool Advance();
  void Turn(const engine::Vector3& direction);
  void FindCourse();

  engine::Vector3 velocity{0.0f};
  bool inRun = false;
  float positionZ = 0.0f;  // distance along the current road
  engine::Vector3 position{0.0f};
  float turn = 0.0f;
  float deltaXNormilized = 0.0f;  // -1 left edge .. 1 right edge of the lane
  float oldDeltaXNormilized = 0.0f;
  float mousePositionX = 0.0f;
  engine::Ref<Tovask::Runner::RoadsManager> roadsManager;
  engine::Ref<Tovask::Runner::RoadManager> roadManager;
  int32_t groupIndex = 0;
  bool followMyPosition = true;
  bool isLastPart = false;
  float speedValue = 1.0f;
};

}  // namespace VelkGames::Runner
