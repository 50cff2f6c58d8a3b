#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr float kMinimumMass = 0.0001f;

// Bullet keeps (1 - damping)^dt of the velocity per step; drag keeps 1 / (1 + drag * dt).
float ToBulletDamping(float drag, float step) {
  if (drag <= 0.0f || step <= 0.0f) return 0.0f;
  return 1.0f - std::pow(1.0f / (1.0f + drag * step), 1.0f / step);
}

btVector3 Factor(bool freezeX, bool freezeY, bool freezeZ) {
  return btVector3(freezeX ? 0.0f : 1.0f, freezeY ? 0.0f : 1.0f, freezeZ ? 0.0f : 1.0f);
}

}  // namespace

Rigidbody::Rigidbody() : centerOfMass_(btTransform::getIdentity()), bulletPose_(btTransform::getIdentity()) {}

Rigidbody::~Rigidbody() {
  if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
  mass_ = std::max(mass, kMinimumMass);
  ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  ApplySettings();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  angularDrag_ = angularDrag;
  ApplySettings();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  ApplySettings();
}

void Rigidbody::SetKinematic(bool isKinematic) {
  if (isKinematic_ == isKinematic) return;
  isKinematic_ = isKinematic;
  if (physics_) physics_->SetBodyKinematic(*this);
}

void Rigidbody::SetConstraints(const Constraints& constraints) {
  constraints_ = constraints;
  ApplySettings();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  constraints_.freezeRotationX = constraints_.freezeRotationY = constraints_.freezeRotationZ = freeze;
  ApplySettings();
}

Vector3 Rigidbody::GetVelocity() const { return body_ ? bullet::FromBt(body_->getLinearVelocity()) : Vector3(0.0f); }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  // Bullet applies its axis factors to impulses only; frozen axes stay still here too.
  if (body_ && !isKinematic_) body_->setLinearVelocity(bullet::ToBt(velocity) * body_->getLinearFactor());
}

Vector3 Rigidbody::GetAngularVelocity() const {
  return body_ ? bullet::FromBt(body_->getAngularVelocity()) : Vector3(0.0f);
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
  if (body_ && !isKinematic_) body_->setAngularVelocity(bullet::ToBt(angularVelocity) * body_->getAngularFactor());
}

Vector3 Rigidbody::GetPosition() const { return GetTransform().GetPosition(); }
Quaternion Rigidbody::GetRotation() const { return GetTransform().GetRotation(); }

void Rigidbody::SetPosition(const Vector3& position) {
  GetTransform().SetPosition(position);
  hasMoveTarget_ = false;
  if (physics_) physics_->Teleport(*this);
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  GetTransform().SetRotation(rotation);
  hasMoveRotationTarget_ = false;
  if (physics_) physics_->Teleport(*this);
}

void Rigidbody::MovePosition(const Vector3& position) {
  moveTarget_ = position;
  hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  moveRotationTarget_ = rotation;
  hasMoveRotationTarget_ = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  const btVector3 f = bullet::ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body_->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body_->applyCentralImpulse(f * mass_);
      break;
  }
}

Vector3 Rigidbody::GetCenterOfMass() const {
  return bullet::FromBt((PoseTransform() * centerOfMass_).getOrigin());
}

void Rigidbody::Fields(FieldVisitor& visitor) {
  visitor("mass", mass_);
  visitor("drag", drag_);
  visitor("angularDrag", angularDrag_);
  visitor("useGravity", useGravity_);
  visitor("isKinematic", isKinematic_);
  visitor("freezePositionX", constraints_.freezePositionX);
  visitor("freezePositionY", constraints_.freezePositionY);
  visitor("freezePositionZ", constraints_.freezePositionZ);
  visitor("freezeRotationX", constraints_.freezeRotationX);
  visitor("freezeRotationY", constraints_.freezeRotationY);
  visitor("freezeRotationZ", constraints_.freezeRotationZ);
  if (visitor.IsReading()) {
    mass_ = std::max(mass_, kMinimumMass);
    if (physics_) physics_->SetBodyKinematic(*this);
  }
}

void Rigidbody::getWorldTransform(btTransform& worldTransform) const { worldTransform = bulletPose_; }

void Rigidbody::setWorldTransform(const btTransform& worldTransform) {
  bulletPose_ = worldTransform;
  moved_ = true;
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(GetWorld()).AddBody(*this); }

void Rigidbody::OnDisable() {
  if (physics_) physics_->RemoveBody(*this);
}

btTransform Rigidbody::PoseTransform() const {
  const Transform& transform = GetTransform();
  return bullet::ToBt(transform.GetPosition(), transform.GetRotation());
}

void Rigidbody::ApplySettings() {
  if (!body_) return;
  const float step = physics_->GetStepLength();
  body_->setDamping(ToBulletDamping(drag_, step), ToBulletDamping(angularDrag_, step));
  body_->setActivationState(DISABLE_DEACTIVATION);
  if (isKinematic_) {
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    if (direct_ || compound_->getNumChildShapes() > 0) body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
    body_->setMassProps(mass_, inertia);
  }
  body_->updateInertiaTensor();
  body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body_->setGravity(useGravity_ && !isKinematic_ ? bullet::ToBt(physics_->GetGravity()) : btVector3(0, 0, 0));
  body_->setLinearFactor(
      Factor(constraints_.freezePositionX, constraints_.freezePositionY, constraints_.freezePositionZ));
  body_->setAngularFactor(
      Factor(constraints_.freezeRotationX, constraints_.freezeRotationY, constraints_.freezeRotationZ));
}

}  // namespace engine
