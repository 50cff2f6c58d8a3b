/*
 * Turns input events into motion of a physics body and into animator flags. StartControl
 * subscribes the three input handlers and enables the input; from then on OnStartControl switches
 * to running, OnControl sets the velocity and facing for each drag, and OnEndControl halts the
 * body and returns to idle. Win and Lose both go through End, which undoes the subscriptions and
 * leaves the outcome flag set until the next StartControl. Each referenced object is checked
 * before use, so a character without particles or an animator still moves.
 */
#include "game/movement/roadkit/PlayerController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace VelkGames::Runner {
namespace {

const engine::Vector3 kUp(0, 1, 0);

// Drops the vertical part and rescales to unit length, so a tilted camera still gives axes lying
// in the floor plane.
engine::Vector3 Flattened(const engine::Vector3& axis) { return engine::Normalized(engine::ProjectOnPlane(axis, kUp)); }

}  // namespace

void PlayerController::Fields(engine::FieldVisitor& v) {
  v("inputManager", inputManager);
  v("body", body);
  v("playerCamera", playerCamera);
  v("capsuleCollider", capsuleCollider);
  v("speed", speed);
  v("groundMask", groundMask);
  v("playerAnimator", playerAnimator);
  v("walkParticle", walkParticle);
}

void PlayerController::Start() {
  if (walkParticle) walkParticle->Stop();
  // The axes are taken once here, so later turns of the camera do not change them.
  if (engine::Camera* camera = playerCamera.Get()) {
    cameraRight = Flattened(camera->GetTransform().GetRight());
    cameraForward = Flattened(camera->GetTransform().GetForward());
  }
}

void PlayerController::StartControl() {
  SetEnabled(true);
  // Unsubscribing first keeps a repeated StartControl from leaving each handler subscribed twice.
  CleareEvents();
  if (PlayerInputManager* input = inputManager.Get()) {
    input->OnStartControl().Subscribe<&PlayerController::OnStartControl>(this);
    input->OnEndControl().Subscribe<&PlayerController::OnEndControl>(this);
    input->OnControl().Subscribe<&PlayerController::OnControl>(this);
  }
  cHealt01 = 1.0f;
  if (PlayerInputManager* input = inputManager.Get()) input->SetEnabled(true);
  SetAnimatorStates(true, false, false, false);
}

void PlayerController::CleareEvents() {
  if (PlayerInputManager* input = inputManager.Get()) {
    input->OnStartControl().Unsubscribe<&PlayerController::OnStartControl>(this);
    input->OnEndControl().Unsubscribe<&PlayerController::OnEndControl>(this);
    input->OnControl().Unsubscribe<&PlayerController::OnControl>(this);
  }
}

void PlayerController::SetHealth(float healt01, bool force) {
  // The comparison is with the last stored value, so small changes add up: from 1.0, a call with
  // 0.97 is dropped, and a following 0.94 differs by 0.06 and passes.
  if (!force && !(std::fabs(cHealt01 - healt01) > kHealthStep)) return;
  cHealt01 = healt01;
  if (playerAnimator) playerAnimator->SetFloat("healt", healt01);
}

void PlayerController::OnStartControl(engine::Vector2, RunnerState) {
  if (walkParticle) walkParticle->Play();
  if (engine::Animator* animator = playerAnimator.Get()) {
    animator->SetBool("run", true);
    animator->SetBool("idle", false);
  }
}

void PlayerController::OnEndControl(engine::Vector2) {
  if (walkParticle) walkParticle->Stop();
  StopBody();
  if (engine::Animator* animator = playerAnimator.Get()) {
    animator->SetBool("run", false);
    animator->SetBool("idle", true);
  }
}

void PlayerController::OnControl(engine::Vector3 deltaInWorld) {
  if (engine::CapsuleCollider* capsule = capsuleCollider.Get()) {
    capsule->SetEnabled(false);
    capsule->SetEnabled(true);
  }
  if (!body) return;
  body->SetVelocity(engine::Normalized(deltaInWorld) * speed * std::max(cHealt01, 1.0f));
  body->SetAngularVelocity(engine::Vector3(0.0f));
  const engine::Vector3 flat = engine::ProjectOnPlane(deltaInWorld, kUp);
  // A zero or purely vertical delta has no heading on the floor, so the body keeps its last
  // rotation.
  if (engine::SqrMagnitude(flat) >= engine::kNormalizeEpsilon * engine::kNormalizeEpsilon) {
    body->SetRotation(engine::LookRotation(flat, kUp));
  }
}

void PlayerController::Win() { End("win"); }

void PlayerController::Lose() { End("lose"); }

// The outcome is used directly as the name of the animator flag, so it must match one of the flags
// that SetAnimatorStates clears; otherwise it would stay set in the next run.
void PlayerController::End(const char* outcome) {
  SetEnabled(false);
  if (PlayerInputManager* input = inputManager.Get()) input->SetEnabled(false);
  StopBody();
  CleareEvents();
  if (engine::Animator* animator = playerAnimator.Get()) {
    animator->SetBool("idle", false);
    animator->SetBool("run", false);
    animator->SetBool(outcome, true);
  }
  if (walkParticle) walkParticle->Stop();
}

void PlayerController::SetAnimatorStates(bool idle, bool run, bool win, bool lose) {
  engine::Animator* animator = playerAnimator.Get();
  if (!animator) return;
  animator->SetBool("idle", idle);
  animator->SetBool("run", run);
  animator->SetBool("lose", lose);
  animator->SetBool("win", win);
}

void PlayerController::StopBody() {
  if (!body) return;
  body->SetVelocity(engine::Vector3(0.0f));
  body->SetAngularVelocity(engine::Vector3(0.0f));
}

}  // namespace VelkGames::Runner
