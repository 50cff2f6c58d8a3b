/*
 * Works out the body's place afresh each frame: steering gives a sideways share from -1 to 1, the
 * centre point advances along world z, and the two add up to the target. StartRun must come before
 * the first step, since it takes the start point and works out the usable width. The physics step
 * follows the new position, and listeners hear of the frame last.
 */
#include "game/movement/roadkit/SimpleRunManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace VelkGames::Runner {

void SimpleRunManager::Fields(engine::FieldVisitor& v) {
  IRunManager::Fields(v);
  v("capsule", capsule);
  v("body", body);
  v("runnerConfig", runnerConfig);
}

float SimpleRunManager::GetRadius() const { return capsule ? capsule->GetRadius() : 0.0f; }

RunningParams SimpleRunManager::GetRunningParams() const {
  return {runnerConfig ? runnerConfig->GetRunSpeed() : 0.0f, turn};
}

void SimpleRunManager::Awake() {
  engine::PhysicsWorld::Of(GetWorld()).SetAutoSimulation(false);
  if (body) body->SetKinematic(true);
  inRun = false;
}

// The switch belongs to the whole world: left off, the next scene's physics would stand still.
void SimpleRunManager::OnDestroy() {
  if (auto* physics = GetWorld().GetSystem<engine::PhysicsWorld>()) physics->SetAutoSimulation(true);
}

void SimpleRunManager::StartRun() {
  IRunManager::StartRun();
  speedDirectionForward = 1.0f;
  inRun = true;
  const float roadWidth = arenaManager ? arenaManager->GetRoadSize().x : 0.0f;
  // The radius keeps the body's side on the road: width 6 and radius 0.5 let the centre go 2.5
  // each way.
  roadDeltaX = roadWidth * 0.5f - GetRadius();
  deltaXNormilized = 0.0f;
  oldDeltaXNormilized = 0.0f;
  startPosition = GetTransform().GetPosition();
  positionZ = startPosition;
}

void SimpleRunManager::StopRun() {
  IRunManager::StopRun();
  inRun = false;
}

void SimpleRunManager::Running() {
  if (!inRun) return;
  Steer();
  const float dt = GetTime().deltaTime;
  // At 0.02 seconds a frame turn loses a fifth of its value; from 0.1 seconds on it drops to zero
  // at once.
  turn = engine::Lerp(turn, 0.0f, std::clamp(10.0f * dt, 0.0f, 1.0f));
  const float runSpeed = runnerConfig ? runnerConfig->GetRunSpeed() : 0.0f;
  positionZ += engine::Vector3(0, 0, 1) * (runSpeed * speedDirectionForward * dt);
  const engine::Vector3 target = positionZ + engine::Vector3(1, 0, 0) * (roadDeltaX * deltaXNormilized);
  if (dt > 0.0f) velocity = (target - position) / dt;
  position = target;
  if (body) body->SetPosition(position);
  engine::PhysicsWorld::Of(GetWorld()).Simulate(dt);
  IRunManager::Running();
  OnRunning().Raise(*this);
}

// A press only sets the reference point, so a new touch causes no jump. A push counts from the old
// value, which it leaves alone, so holding it does not pile up: 0.2 with a push of 1 gives 0.5 on
// every frame.
void SimpleRunManager::Steer() {
  auto* input = GetWorld().GetSystem<engine::Input>();
  const float pointerX = input ? input->GetPointerPosition().x : 0.0f;
  if (input && input->GetPointerDown()) {
    mousePositionX = pointerX;
  } else if (speedDirectionRight < 0.01f && input && input->GetPointer()) {
    const float dx = pointerX - mousePositionX;
    mousePositionX = pointerX;
    const float width = engine::Screen::SizeIn(GetWorld()).x;
    // A drag over a quarter of the screen's width adds 1; 50 pixels on a width of 1000 add 0.2.
    deltaXNormilized = std::clamp(deltaXNormilized + dx * 4.0f / width, -1.0f, 1.0f);
    const float dt = GetTime().deltaTime;
    // Small changes add up against the old value until they pass 0.05. A change of 0.1 in 0.02
    // seconds gives 5, cut to 1.
    if (std::fabs(oldDeltaXNormilized - deltaXNormilized) > 0.05f && dt > 0.0f) {
      turn = std::clamp((deltaXNormilized - oldDeltaXNormilized) / dt, -1.0f, 1.0f);
      oldDeltaXNormilized = deltaXNormilized;
    }
  } else if (speedDirectionRight > 0.0f) {
    // A push takes the place of the pointer's steering.
    deltaXNormilized = std::clamp(oldDeltaXNormilized + 0.3f * speedDirectionRight, -1.0f, 1.0f);
  }
}

}  // namespace VelkGames::Runner
