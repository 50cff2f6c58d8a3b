/*
 * Turns a joint component into a Bullet cone-twist constraint and takes it down again. Enabling
 * only enters the joint in the physics world's list; the world calls Build at every scene sync,
 * which does nothing until the bodies are ready or once a constraint stands. When a joined body is
 * rebuilt, removed or switched to or from kinematic, the world calls Release, and a later sync
 * builds afresh from the pose of that moment.
 */
#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
  // RemoveJoint clears physics_, so a joint already disabled, or one that outlives the physics
  // world, skips this.
  if (physics_) physics_->RemoveJoint(*this);
}

void CharacterJoint::Fields(FieldVisitor& visitor) {
  visitor("connectedBody", connectedBody);
  visitor("anchor", anchor);
  visitor("axis", axis);
  visitor("swingLimit", swingLimit);
  visitor("twistLimit", twistLimit);
  visitor("enableCollision", enableCollision);
}

void CharacterJoint::OnEnable() {
  physics_ = &PhysicsWorld::Of(GetWorld());
  physics_->AddJoint(*this);
}

void CharacterJoint::OnDisable() {
  if (physics_) physics_->RemoveJoint(*this);
}

bool CharacterJoint::Uses(const Rigidbody& body) const { return builtBody_ == &body || builtConnected_ == &body; }

void CharacterJoint::Build(PhysicsWorld& physics) {
  if (constraint_) return;
  Rigidbody* body = GetComponent<Rigidbody>();
  Rigidbody* connected = connectedBody.Get();
  btRigidBody* bodyA = body ? body->GetBuiltBulletBody() : nullptr;
  btRigidBody* bodyB = connected ? connected->GetBuiltBulletBody() : nullptr;
  if (!bodyA || connected == body) return;
  // Wait for the connected body: going on would pin this one to the world instead.
  if (connected && !bodyB) return;

  // The joint frame in the world: at the anchor, its x axis along the twist axis.
  const Transform& transform = GetTransform();
  btVector3 worldAxis = bullet::ToBt(Normalized(transform.TransformDirection(axis)));
  btVector3 twistAxis(1, 0, 0);
  const btQuaternion turn =
      worldAxis.fuzzyZero() ? btQuaternion::getIdentity() : shortestArcQuatNormalize2(twistAxis, worldAxis);
  const btTransform frame(turn, bullet::ToBt(transform.TransformPoint(anchor)));
  // Bullet takes the frame relative to the centre of mass: an unturned body at (0, 2, 0) with its
  // anchor at (0, 3, 0) gets the origin (0, 1, 0).
  const btTransform frameA = bodyA->getCenterOfMassTransform().inverse() * frame;
  if (bodyB) {
    const btTransform frameB = bodyB->getCenterOfMassTransform().inverse() * frame;
    constraint_ = std::make_unique<btConeTwistConstraint>(*bodyA, *bodyB, frameA, frameB);
  } else {
    constraint_ = std::make_unique<btConeTwistConstraint>(*bodyA, frameA);
  }
  const float swing = glm::radians(swingLimit);
  constraint_->setLimit(swing, swing, glm::radians(twistLimit));
  physics.GetBulletWorld().addConstraint(constraint_.get(), !enableCollision);
  builtBody_ = body;
  builtConnected_ = connected;
}

void CharacterJoint::Release(PhysicsWorld& physics) {
  if (!constraint_) return;
  // Bullet holds a bare pointer, so the constraint must leave its world before it is destroyed.
  physics.GetBulletWorld().removeConstraint(constraint_.get());
  constraint_.reset();
  builtBody_ = builtConnected_ = nullptr;
}

}  // namespace engine
