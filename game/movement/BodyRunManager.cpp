/*
 * Turns the input source's three events into motion of the rigid body: StartControl sets the
 * state, Control sets the velocity and the target rotation, and EndControl stops the body and goes
 * idle. StartRun subscribes to that source and enables it; StopRun undoes both. Velocity changes
 * at once in Control, while the turn toward the stored rotation is spread over later
 * UpdateRotation calls.
 */
#include "game/movement/BodyRunManager.h"

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/IArenaManager.h"
#include "game/movement/NotImplemented.h"

namespace VelkGames::Runner {

void BodyRunManager::Fields(engine::FieldVisitor& v) {
  IRunManager::Fields(v);
  v("inputManager", inputManager);
  v("body", body);
  v("capsuleCollider", capsuleCollider);
  v("speed", speed);
  v("rotationSpeed", rotationSpeed);
  v("walkParticle", walkParticle);
}

float BodyRunManager::GetRadius() const { throw NotImplemented("BodyRunManager.GetRadius"); }
engine::Transform* BodyRunManager::GetPathDirection() const { throw NotImplemented("BodyRunManager.GetPathDirection"); }
RunningParams BodyRunManager::GetRunningParams() const { throw NotImplemented("BodyRunManager.GetRunningParams"); }

engine::Vector3 BodyRunManager::GetVelocity() const {
  return body ? body->GetVelocity() : engine::Vector3(0.0f);
}

void BodyRunManager::Start() {
  IRunManager::Start();
  // Takes the body's own rotation as the first target, so that turning before any steering leaves
  // it as it is; the field's initial all-zero quaternion is not a rotation.
  if (body) rotation = body->GetRotation();
  if (walkParticle) walkParticle->Stop();
}

void BodyRunManager::StartRun() {
  IRunManager::StartRun();
  SetEnabled(true);
  // Unsubscribing first keeps one subscription per handler even if StartRun is called twice
  // without a StopRun between.
  CleareEvents();
  if (auto* input = inputManager.Get()) {
    input->OnStartControl().Subscribe<&BodyRunManager::StartControl>(this);
    input->OnEndControl().Subscribe<&BodyRunManager::EndControl>(this);
    input->OnControl().Subscribe<&BodyRunManager::Control>(this);
  }
  cHealt01 = 1.0f;
  if (auto* input = inputManager.Get()) input->SetEnabled(true);
}

void BodyRunManager::StopRun() {
  IRunManager::StopRun();
  SetEnabled(false);
  if (auto* input = inputManager.Get()) input->SetEnabled(false);
  // Without input the body would coast on at its last velocity. Unlike EndControl, this path
  // leaves the state as it was and raises no end or state event.
  StopBody();
  CleareEvents();
  if (walkParticle) walkParticle->Stop();
}

void BodyRunManager::CleareEvents() {
  if (auto* input = inputManager.Get()) {
    input->OnStartControl().Unsubscribe<&BodyRunManager::StartControl>(this);
    input->OnEndControl().Unsubscribe<&BodyRunManager::EndControl>(this);
    input->OnControl().Unsubscribe<&BodyRunManager::Control>(this);
  }
}

void BodyRunManager::StartControl(engine::Vector2, RunnerState newState) {
  if (walkParticle) walkParticle->Play();
  // Raised before the state is assigned, so these listeners still read the old state;
  // OnStateChanged listeners read the new one. EndControl keeps the same order.
  OnStartControl().Raise();
  state = newState;
  OnStateChanged().Raise();
}

void BodyRunManager::Control(engine::Vector3 deltaInWorld) {
  // The max keeps the factor from falling below speed: cHealt01 is 0 before StartRun and 1 after
  // it, and both give speed. With speed 4, Run moves at 4 units per second and the other states at
  // 2.
  float factor = speed * std::max(cHealt01, 1.0f);
  if (state != RunnerState::Run) factor *= 0.5f;
  if (body) {
    // Normalizing drops the input's length, so a half-pushed stick moves the body as fast as a
    // full one.
    body->SetVelocity(engine::Normalized(deltaInWorld) * factor);
    body->SetAngularVelocity(engine::Vector3(0.0f));
  }
  const engine::Vector3 flat = engine::ProjectOnPlane(deltaInWorld, engine::Vector3(0, 1, 0));
  // A direction with almost no horizontal part gives no heading, so the previous target rotation
  // is kept.
  if (!(engine::SqrMagnitude(flat) < engine::kNormalizeEpsilon * engine::kNormalizeEpsilon)) {
    rotation = engine::LookRotation(flat, engine::Vector3(0, 1, 0));
  }
  Running();
  OnControl().Raise();
}

void BodyRunManager::EndControl(engine::Vector2) {
  if (walkParticle) walkParticle->Stop();
  StopBody();
  OnEndControl().Raise();
  state = RunnerState::Idle;
  OnStateChanged().Raise();
}

void BodyRunManager::Update() {
  if (!turnsItself) {
    engine::Behaviour::Update();  // its owner turns it: this pass has nothing to do here
    return;
  }
  if (!turnPaused) UpdateRotation();
}

void BodyRunManager::UpdateRotation() {
  if (!body) return;
  // At rotationSpeed 5 and a frame of 0.02 s the factor is 0.1, so each call closes about a tenth
  // of the turn that remains.
  body->SetRotation(engine::Lerp(body->GetRotation(), rotation, rotationSpeed * GetTime().deltaTime));
}

void BodyRunManager::StopBody() {
  if (!body) return;
  body->SetVelocity(engine::Vector3(0.0f));
  body->SetAngularVelocity(engine::Vector3(0.0f));
}

}  // namespace VelkGames::Runner
