/*
 * Moves a runner along a course of road groups by a distance on the current road (positionZ) and a
 * sideways share of the lane (deltaXNormilized, -1 at the left edge to 1 at the right). Init
 * places the runner for display, and RessetRun arms the run. Each LateUpdate then steers,
 * advances, computes the target point, and eases the body and the two direction transforms toward
 * it before raising OnRunning. Steer may switch lanes and Advance may switch to the next group, so
 * both can replace roadManager. When no further road is found, Advance ends the run.
 */
#include "game/movement/roadkit/RoadRunManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/movement/roadkit/RoadManager.h"
#include "game/movement/roadkit/RoadsManager.h"

namespace VelkGames::Runner {
namespace {

const engine::Vector3 kUp(0, 1, 0);
const engine::Vector3 kRight(1, 0, 0);
const engine::Vector3 kForward(0, 0, 1);

float ScreenWidth(const engine::World& world) {
  return engine::Screen::SizeIn(world).x;
}

}  // namespace

void RoadRunManager::Fields(engine::FieldVisitor& v) {
  IRunManager::Fields(v);
  v("pathDirection", pathDirection);
  v("pathRealDirection", pathRealDirection);
  v("runAnimator", runAnimator);
  v("autoControl", autoControl);
  v("capsule", capsule);
  v("body", body);
  v("rouadIndex", rouadIndex);
  v("isMain", isMain);
  v("speed", speed);
  v("modifications", modifications);
}

float RoadRunManager::GetRadius() const { return capsule ? capsule->GetRadius() : 0.0f; }

Tovask::Runner::RoadManager* RoadRunManager::GetRoadManager() const { return roadManager.Get(); }

void RoadRunManager::Awake() {
  // The body is placed by writing its position and rotation, so forces must not move it as well.
  if (body) body->SetKinematic(true);
  inRun = false;
}

void RoadRunManager::FindCourse() {
  if (!roadsManager) roadsManager = GetWorld().FindObjectOfType<Tovask::Runner::RoadsManager>();
}

void RoadRunManager::Init(IArenaManager<PlayerManager>*) {
  speedDirectionForward = 1.0f;
  inRun = false;
  if (isMain) deltaXNormilized = 0.9f;
  oldDeltaXNormilized = deltaXNormilized;
  positionZ = 0.0f;
  groupIndex = 0;
  // Dropping the reference makes FindCourse search again, since it keeps one that is already set.
  roadsManager.Reset();
  FindCourse();
  Tovask::Runner::RoadManager* found = nullptr;
  bool isLastRoad = false;
  if (roadsManager && roadsManager->GetRoad(groupIndex, rouadIndex, found, isLastRoad)) roadManager = found;
  if (Tovask::Runner::RoadManager* road = roadManager.Get()) {
    // The runner waits halfway along the first road, at 8 on a road of length 16; RessetRun sets
    // the distance back to 0.
    positionZ = road->GetLenght() * 0.5f;
    position = road->GetDeltaPosition(positionZ);
    if (body) body->SetPosition(position);
    GetTransform().SetPosition(position);
  }
}

void RoadRunManager::RessetRun(IArenaManager<PlayerManager>* arena) {
  SetEnabled(true);
  speedDirectionForward = 1.0f;
  inRun = true;
  if (isMain) deltaXNormilized = 0.9f;
  oldDeltaXNormilized = deltaXNormilized;
  positionZ = 0.0f;
  groupIndex = 0;
  FindCourse();
  if (!isMain) {
    const bool singleLane = roadsManager && !roadsManager->roadsGroup.empty() &&
                            roadsManager->roadsGroup.front().roadManagers.size() == 1;
    // When the first group has a single road, runners share it: index 0 goes near the left edge
    // and others near the right. With several roads each runner starts in the middle of its own.
    deltaXNormilized = singleLane ? (rouadIndex == 0 ? -0.9f : 0.9f) : 0.0f;
    oldDeltaXNormilized = deltaXNormilized;
  }
  Tovask::Runner::RoadManager* found = nullptr;
  bool isLastRoad = false;
  if (roadsManager && roadsManager->GetRoad(groupIndex, rouadIndex, found, isLastRoad)) {
    roadManager = found;
    OnTriggerRunning().Raise(true);
  }
  IRunManager::RessetRun(arena);
}

void RoadRunManager::LateUpdate() {
  if (!inRun || !roadManager || !roadsManager) return;
  auto* input = GetWorld().GetSystem<engine::Input>();
  // Leaves room for the body inside the lane: a width of 1 and a radius of 0.2 allow 0.3 to either
  // side.
  float lateralExtent = roadManager->GetWidth() * 0.5f - GetRadius();
  if (input) Steer(lateralExtent);
  const bool held = input && input->GetPointer();
  if (autoControl || held) {
    if (!Advance()) return;
    // Taken only after Steer and Advance, either of which may have changed the road.
    Tovask::Runner::RoadManager& road = *roadManager;
    const engine::Vector3 p = road.GetDeltaPosition(positionZ);
    // The heading is the difference between two points 0.1 apart. Near the start it looks ahead
    // instead, because with a startDelta of 0 both backward samples at distance 0 would clamp to
    // the same point and give no direction.
    const engine::Vector3 direction = positionZ > 0.2f
                                          ? road.GetDeltaPosition(positionZ) - road.GetDeltaPosition(positionZ - 0.1f)
                                          : road.GetDeltaPosition(positionZ + 0.1f) - road.GetDeltaPosition(positionZ);
    const engine::Vector3 target = p + kRight * (lateralExtent * deltaXNormilized);
    const float dt = GetTime().deltaTime;
    // Measured between exact targets, not from the eased body, and left unchanged when no time has
    // passed.
    if (dt > 0.0f) velocity = (target - position) / dt;
    position = target;
    // The body covers only part of the gap each frame, about 12 percent at 60 frames per second;
    // the clamp stops a long frame from overshooting.
    if (body) body->SetPosition(glm::mix(body->GetPosition(), position, std::clamp(7.0f * dt, 0.0f, 1.0f)));
    Turn(direction);
    OnRunning().Raise(*this);
  }
  if (input && input->GetPointerUp()) OnPauseRunning().Raise(*this);
}

// Turns pointer movement into the sideways share and widens lateralExtent for the caller when a
// neighbouring lane is open.
void RoadRunManager::Steer(float& lateralExtent) {
  auto& input = *GetWorld().GetSystem<engine::Input>();
  const float pointerX = input.GetPointerPosition().x;
  if (input.GetPointerDown()) {
    // A press only records where the drag begins; otherwise the distance from the last touch would
    // count as movement.
    mousePositionX = pointerX;
    return;
  }
  if (!input.GetPointer()) return;
  const float dx = pointerX - mousePositionX;
  mousePositionX = pointerX;
  // Dividing by the screen width makes the drag independent of resolution: on a screen 1080 wide,
  // 180 pixels move the share by 1, half a lane.
  if (isMain) deltaXNormilized += dx * 6.0f / ScreenWidth(GetWorld());
  // Has to run before the clamp below, because a value beyond -1 or 1 is what asks for a lane
  // change.
  CheckChangeRoad(deltaXNormilized);
  // Toward a lane that can be entered the body may reach the lane's very edge.
  if (std::fabs(deltaXNormilized) > 0.5f &&
      roadsManager->CanChangeRoad(groupIndex, rouadIndex, deltaXNormilized > 0.0f ? 1 : -1)) {
    lateralExtent += GetRadius();
  }
  deltaXNormilized = std::clamp(deltaXNormilized, -1.0f, 1.0f);
  const float dt = GetTime().deltaTime;
  // Small shifts gather against the old value until they pass 0.05, so jitter does not set turn.
  if (std::fabs(oldDeltaXNormilized - deltaXNormilized) > 0.05f && dt > 0.0f) {
    turn = std::clamp((deltaXNormilized - oldDeltaXNormilized) / dt, -1.0f, 1.0f);
    oldDeltaXNormilized = deltaXNormilized;
  }
}

// Moves along the road and on to the next group at its end. Returns false once the course is over,
// and the caller must then leave the frame without using the road.
bool RoadRunManager::Advance() {
  const float dt = GetTime().deltaTime;
  turn = engine::Lerp(turn, 0.0f, std::clamp(10.0f * dt, 0.0f, 1.0f));
  positionZ += 2.0f * speedValue * speed;  // per frame, whatever the frame's length
  if (positionZ <= roadManager->GetLenght() - roadManager->GetEndDelta()) return true;
  positionZ = 0.0f;
  ++groupIndex;
  Tovask::Runner::RoadManager* next = nullptr;
  bool isLastRoad = false;
  if (!roadsManager->GetRoad(groupIndex, rouadIndex, next, isLastRoad)) {
    // The state is settled before the event is raised, so listeners see a run that has already
    // ended.
    SetEnabled(false);
    followMyPosition = true;
    inRun = false;
    OnEndRunning().Raise(*this, isLastPart);
    return false;
  }
  roadManager = next;
  // Distance beyond the end of the old road is dropped, not carried over.
  positionZ = next->GetStartDelta();
  if (isLastRoad) OnLastRoad().Raise(*this);
  return true;
}

// Eases three rotations at different rates: the real path direction at 5, the path direction at 2
// and the body at 10, so the body turns quickest.
void RoadRunManager::Turn(const engine::Vector3& direction) {
  const float dt = GetTime().deltaTime;
  engine::Quaternion q1 = engine::LookRotation(direction, kUp);
  engine::Quaternion q2 = q1;
  // On a vertical road the path direction uses a fixed, slightly raised forward view, while the
  // real direction follows the road's own axes.
  if (roadManager->IsVertical()) {
    const engine::Transform& road = roadManager->GetTransform();
    q1 = engine::LookRotation(kForward + 0.25f * kUp, kUp);
    q2 = engine::LookRotation(road.GetForward(), road.GetUp());
  }
  if (engine::Transform* real = pathRealDirection.Get()) real->SetRotation(engine::Lerp(real->GetRotation(), q2, 5.0f * dt));
  if (engine::Transform* path = pathDirection.Get()) path->SetRotation(engine::Lerp(path->GetRotation(), q1, 2.0f * dt));
  const engine::Vector3 flat = engine::ProjectOnPlane(direction, kUp);
  // The body turns about the vertical only, and keeps its rotation when the direction has no
  // horizontal part.
  if (body && engine::SqrMagnitude(flat) >= engine::kNormalizeEpsilon * engine::kNormalizeEpsilon) {
    body->SetRotation(engine::Lerp(body->GetRotation(), engine::LookRotation(flat, kUp), 10.0f * dt));
  }
}

void RoadRunManager::CheckChangeRoad(float& deltaX) {
  if (deltaX >= -1.0f && deltaX <= 1.0f) return;
  const int32_t direction = deltaX > 0.0f ? 1 : -1;
  Tovask::Runner::RoadManager* next = nullptr;
  if (roadsManager && roadsManager->ChangeRoad(groupIndex, rouadIndex, direction, next)) {
    // Leaving by the right edge means entering the next lane at its left: 1.1 becomes -1.1, which
    // Steer then clamps to -1. Without a lane to enter, the value keeps its sign and is clamped at
    // the edge.
    deltaX = -deltaX;
    roadManager = next;
  }
}

void RoadRunManager::SetLastRoad() {
  Tovask::Runner::RoadManager* second = nullptr;
  Tovask::Runner::RoadManager* third = nullptr;
  // Nothing changes unless a third road is found; the runner then starts 55 percent along it, at
  // 8.8 on a length of 16.
  if (roadsManager && roadsManager->GetLastRoad(groupIndex, rouadIndex, second, third) && third) {
    roadManager = third;
    speedValue = 1.5f;
    positionZ = 0.55f * third->GetLenght();
  }
}

void RoadRunManager::SetAnimator(engine::Animator& animator) {
  engine::Animator* current = runAnimator.Get();
  // The parent is read from the current animator, so the new model takes the same place in the
  // hierarchy; without a current one it has no parent.
  engine::Transform* parent = current ? current->GetTransform().GetParent() : nullptr;
  if (current) {
    animator.SetController(current->GetController());
    current->GetGameObject().SetActive(false);
  }
  engine::Transform& model = animator.GetTransform();
  model.SetParent(parent, false);
  model.SetLocalPosition(engine::Vector3(0.0f));
  model.SetLocalRotation(engine::Identity());
  // Halves whatever scale the model has, so passing the same model again would shrink it further.
  model.SetLocalScale(model.GetLocalScale() * 0.5f);
  runAnimator = &animator;
}

}  // namespace VelkGames::Runner
