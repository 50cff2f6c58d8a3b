/*
 * Keeps one Bullet rigid body in step with one scene transform, converting between the object's
 * pose and a pose at the centre of mass that Bullet works with. Rebuild derives that centre, the
 * shape and the layer bits from the solid colliders; ApplySettings pushes the mass, drag, gravity
 * and freeze settings. In a step, SyncToTransform takes in what the game changed, and WriteBack
 * later returns the result to the transform. For bodies outside Bullet, GatherForces,
 * UpdateVelocity and Integrate do the simulation in that order. The last pose exchanged with the
 * transform is remembered, which is how a move by the game is told from the simulation's own
 * result.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <LinearMath/btTransformUtil.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletTags.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Bullet treats a mass of 0 as static, so a dynamic body must keep a positive one. SetMass and the
// reading branch of Fields both clamp to this.
constexpr float kMinimumMass = 0.0001f;

// Bullet keeps (1 - damping)^dt of the velocity per step; drag keeps 1 / (1 + drag * dt).
float ToBulletDamping(float drag, float step) {
  // Also keeps a zero step from reaching the division in the exponent below.
  if (drag <= 0.0f || step <= 0.0f) return 0.0f;
  // Solves (1 - damping)^step = 1 / (1 + drag * step) for damping. With drag 1 and step 0.02 the
  // step should keep 1 / 1.02 = 0.980; that to the power 50 is 0.371, so damping is 0.629, and
  // Bullet's 0.371^0.02 gives 0.980 again.
  return 1.0f - std::pow(1.0f / (1.0f + drag * step), 1.0f / step);
}

// Multiplier per axis, 0 where frozen: freezing only y gives (1, 0, 1).
btVector3 Factor(bool freezeX, bool freezeY, bool freezeZ) {
  return btVector3(freezeX ? 0.0f : 1.0f, freezeY ? 0.0f : 1.0f, freezeZ ? 0.0f : 1.0f);
}

// Counts ancestors, so a root has depth 0 and a child is always deeper than its parent.
int DepthOf(const Transform& transform) {
  int depth = 0;
  for (const Transform* t = transform.GetParent(); t; t = t->GetParent()) ++depth;
  return depth;
}

// Sets both poses because Bullet derives a kinematic body's velocity from the difference between
// them. Changing only one would turn a jump into a huge velocity.
void PlaceAt(btRigidBody& body, const btTransform& pose) {
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
}

}  // namespace

Rigidbody::Rigidbody() : centerOfMass_(btTransform::getIdentity()), bulletPose_(btTransform::getIdentity()) {}

// physics_ is null outside a world, so a body that has already left is not removed again.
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

// Outside a world only the flag changes; EnterWorld applies it through ApplySettings. Inside one,
// the physics world handles the switch, since a new damping or mass alone would not be enough.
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

// Ignored outside a world and for a kinematic body, whose velocity comes from its change of pose.
// With y frozen, (3, 5, 0) is stored as (3, 0, 0).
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

// The transform is written first because Teleport reads the pose from it. A pending MovePosition
// is dropped, or the next step would undo this; a pending MoveRotation stays.
void Rigidbody::SetPosition(const Vector3& position) {
  GetTransform().SetPosition(position);
  hasMoveTarget_ = false;
  Teleport();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  GetTransform().SetRotation(rotation);
  hasMoveRotationTarget_ = false;
  Teleport();
}

// Only records the target; SyncToTransform uses it once at the next step, so the last call before
// a step wins. Without Wake an idle kinematic body could be passed over.
void Rigidbody::MovePosition(const Vector3& position) {
  moveTarget_ = position;
  hasMoveTarget_ = true;
  Wake();
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  moveRotationTarget_ = rotation;
  hasMoveRotationTarget_ = true;
  Wake();
}

// Forces add up until the end of a step clears them, while impulses change the velocity at once.
// Nothing is queued for a body outside a world or a kinematic one.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  const btVector3 f = bullet::ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Multiplying by the mass cancels Bullet's later division: acceleration 2 on mass 4 is force
      // 8, and 8 / 4 = 2.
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

// Taken from the transform's current pose, so it follows a move by the game even before the next
// step.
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
  // Reading writes the members directly and bypasses the setters, so the mass clamp and the update
  // of the Bullet body happen here.
  if (visitor.IsReading()) {
    mass_ = std::max(mass_, kMinimumMass);
    if (physics_) physics_->SetBodyKinematic(*this);
  }
}

// Bullet's motion state callback. It hands out the centre-of-mass pose, not the object's, both
// when the body is constructed and when a kinematic body is advanced.
void Rigidbody::getWorldTransform(btTransform& worldTransform) const { worldTransform = bulletPose_; }

// The other half of the motion state: a simulated pose arrives here, and moved_ tells WriteBack
// there is something to carry to the transform.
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

// Does nothing outside a world; EnterWorld calls it once the body exists. The damping is worked
// out for the step length at the time of the call, so a different step length needs another call.
void Rigidbody::ApplySettings() {
  if (!body_) return;
  const float step = physics_->GetStepLength();
  body_->setDamping(ToBulletDamping(drag_, step), ToBulletDamping(angularDrag_, step));
  body_->setActivationState(DISABLE_DEACTIVATION);
  if (isKinematic_) {
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Zero mass gives a zero inverse mass, so contacts cannot push the body.
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    // An empty compound has no extent to compute from. The inertia then stays zero, which Bullet
    // stores as a zero inverse, so torque does not spin a body without solids.
    if (direct_ || compound_->getNumChildShapes() > 0) body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
    body_->setMassProps(mass_, inertia);
  }
  // Bullet caches the inverse inertia in world axes; it must be refreshed after the mass
  // properties change.
  body_->updateInertiaTensor();
  // Without this flag addRigidBody would overwrite the body's gravity with that of the Bullet
  // world, undoing useGravity.
  body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body_->setGravity(useGravity_ && !isKinematic_ ? bullet::ToBt(physics_->GetGravity()) : btVector3(0, 0, 0));
  body_->setLinearFactor(
      Factor(constraints_.freezePositionX, constraints_.freezePositionY, constraints_.freezePositionZ));
  body_->setAngularFactor(
      Factor(constraints_.freezeRotationX, constraints_.freezeRotationY, constraints_.freezeRotationZ));
}

// The physics world's side.

void Rigidbody::EnterWorld(PhysicsWorld& physics) {
  physics_ = &physics;
  compound_ = std::make_unique<btCompoundShape>();
  centerOfMass_.setIdentity();
  // Must be set before the body is constructed: the constructor asks its motion state, this
  // object, for the starting pose.
  bulletPose_ = PoseTransform();
  body_ = std::make_unique<btRigidBody>(
      btRigidBody::btRigidBodyConstructionInfo(mass_, this, compound_.get(), btVector3(0, 0, 0)));
  bullet::Tag(*body_, bullet::kBody, this);
  // Starting from the transform's own pose keeps the first SyncToTransform from seeing a move.
  writtenPosition_ = GetTransform().GetPosition();
  writtenRotation_ = GetTransform().GetRotation();
  massChanged_ = true;
  depth_ = DepthOf(GetTransform());
  ApplySettings();
  inBullet_ = false;  // placed at the next step, by its colliders
  idle_ = false;
}

// The order matters: the body leaves Bullet before it is destroyed, goes before the compound it
// may point to, and physics_ is cleared last because the removal needs it.
void Rigidbody::LeaveWorld() {
  if (inBullet_) physics_->GetBulletWorld().removeRigidBody(body_.get());
  inBullet_ = false;
  body_.reset();
  compound_.reset();
  physics_ = nullptr;
}

void Rigidbody::RestartMotion() {
  btDiscreteDynamicsWorld& bullet = physics_->GetBulletWorld();
  // Bullet picks a body's default collision filter and its list of dynamic bodies when it is
  // added, so a change between kinematic and dynamic needs it taken out and added again.
  if (inBullet_) bullet.removeRigidBody(body_.get());
  // Must come before idle_ is cleared, since Wake reports only idle bodies.
  Wake();
  idle_ = false;
  ApplySettings();
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  if (inBullet_) bullet.addRigidBody(body_.get());
  Teleport();
}

void Rigidbody::Teleport() {
  if (!body_) return;
  writtenPosition_ = GetTransform().GetPosition();
  writtenRotation_ = GetTransform().GetRotation();
  // The centre of mass is an offset in the object's frame: an unturned object at (0, 1, 0) with
  // offset (0, 0.5, 0) has its Bullet body at (0, 1.5, 0).
  const btTransform pose = PoseTransform() * centerOfMass_;
  // A pose set again unchanged (a turn that has arrived) costs nothing.
  if (pose == body_->getWorldTransform() && pose == body_->getInterpolationWorldTransform() && pose == bulletPose_) {
    return;
  }
  // Its bounds follow in the step, which updates every body's bounds before it looks for pairs;
  // nothing reads Bullet's broadphase in between (a body turned every frame paid for it twice).
  PlaceAt(*body_, pose);
  bulletPose_ = pose;
}

// Only notifies the physics world; idle_ itself stays set until SyncToTransform or RestartMotion
// clears it.
void Rigidbody::Wake() {
  if (idle_ && physics_) physics_->NoteIdleWoken();
}

// The shape is not handed to Bullet here. massChanged_ stays up until Rebuild has made the shape
// and the mass centre anew.
void Rigidbody::AddSolid(Collider& collider) {
  solids_.push_back(&collider);
  massChanged_ = true;
  Wake();
}

// A carried collider changes neither shape nor mass, but having one keeps a kinematic body from
// being idle.
void Rigidbody::AddCarried(Collider& collider) {
  carried_.push_back(&collider);
  Wake();
}

void Rigidbody::RemoveCollider(Collider& collider) {
  if (auto it = std::find(solids_.begin(), solids_.end(), &collider); it != solids_.end()) {
    const auto index = static_cast<int>(it - solids_.begin());
    if (direct_) {
      // The body must not keep the shape about to go; Bullet wants it out of the world for that.
      btDiscreteDynamicsWorld& bullet = physics_->GetBulletWorld();
      if (inBullet_) bullet.removeRigidBody(body_.get());
      body_->setCollisionShape(compound_.get());
      direct_ = false;
      if (inBullet_) bullet.addRigidBody(body_.get());
    } else if (index < compound_->getNumChildShapes()) {
      // solids_ can be longer than the compound when a collider was added since the last Rebuild,
      // hence the bound. The swap mirrors the one on solids_ below: with A, B, C in both, removing
      // B leaves A, C in both.
      compound_->removeChildShapeByIndex(index);  // swaps the last child into the hole
    }
    *it = solids_.back();
    solids_.pop_back();
    massChanged_ = true;
  }
  std::erase(carried_, &collider);
}

// Finds the collider behind a contact. A direct body has no compound, so its child index means
// nothing and is ignored; otherwise an index out of range gives null.
Collider* Rigidbody::SolidAt(int childIndex) const {
  if (direct_) return solids_.empty() ? nullptr : solids_[0];
  if (childIndex < 0 || childIndex >= static_cast<int>(solids_.size())) return nullptr;
  return solids_[static_cast<size_t>(childIndex)];
}

void Rigidbody::Rebuild(const CollisionLayers& layers) {
  btDiscreteDynamicsWorld& bullet = physics_->GetBulletWorld();
  if (inBullet_) bullet.removeRigidBody(body_.get());
  // Without layers every bit is set, so everything meets. Otherwise solids in layers 1 and 3 give
  // 2 | 8 = 10, and the mask joins whatever either of them meets.
  uint32_t solidLayers = layers.IsEmpty() ? ~0u : 0u;  // of its solid colliders, and those they meet
  uint32_t solidMeets = layers.IsEmpty() ? ~0u : 0u;
  if (!layers.IsEmpty()) {
    for (const Collider* collider : solids_) {
      solidLayers |= 1u << collider->GetLayerIndex();
      solidMeets |= layers.MaskOf(collider->GetLayerIndex());
    }
  }
  bullet::SetLayerBits(*body_, solidLayers, solidMeets);
  const auto uprights = std::count_if(solids_.begin(), solids_.end(),
                                      [&layers](const Collider* collider) { return collider->IsUprightSolid(layers); });
  // True when at least one solid is not upright: 2 upright of 3 gives true, while no solids at all
  // gives 0 < 0, false.
  bulletSolids_ = uprights < static_cast<std::ptrdiff_t>(solids_.size());
  if (uprights > 0 && bulletSolids_) {
    Log::Warning("physics: '", GetName(), "' has solid colliders in upright and other layers; ",
                 "Bullet moves it and its upright ones meet nothing");
  }

  const btTransform toLocal = PoseTransform().inverse();
  std::vector<btTransform> local;
  for (const Collider* collider : solids_) local.push_back(toLocal * collider->GetBulletPose());
  // Built beside the old compound, which must outlive the body's pointer to it; the old one is
  // released only after the body has its new shape.
  auto compound = std::make_unique<btCompoundShape>();
  // A collider on a child object can move relative to the body, which only a compound child can
  // follow, so it never counts as direct.
  direct_ = solids_.size() == 1 && &solids_[0]->GetGameObject() == &GetGameObject();
  // With no compound to hold an offset, the body's frame becomes the collider's, rotation
  // included.
  if (direct_) {
    // One collider on the body's own object: Bullet takes its shape as it is, the cheapest case.
    centerOfMass_ = local[0];
    body_->setCollisionShape(solids_[0]->GetShape());
  } else {
    // The centre of mass sits at the volume-weighted middle of the solid colliders.
    btVector3 weighted(0, 0, 0);
    float volume = 0.0f;
    for (size_t i = 0; i < local.size(); ++i) {
      const float v = solids_[i]->GetBuiltVolume();
      weighted += local[i].getOrigin() * v;
      volume += v;
    }
    centerOfMass_.setIdentity();
    // Volume 1 at x = 0 and volume 3 at x = 4 give 12 / 4 = 3, so the children end up at x = -3
    // and x = 1. With no volume the centre stays at the object's origin.
    if (volume > 0.0f) centerOfMass_.setOrigin(weighted / volume);
    const btTransform fromCenter = centerOfMass_.inverse();
    // Children are added in the order of solids_; SolidAt and SyncCompound rely on equal indexes.
    for (size_t i = 0; i < solids_.size(); ++i) compound->addChildShape(fromCenter * local[i], solids_[i]->GetShape());
    body_->setCollisionShape(compound.get());
  }
  // Must precede ApplySettings, which looks at compound_ to decide whether there is an inertia to
  // compute.
  compound_ = std::move(compound);
  ApplySettings();
  massChanged_ = false;

  if (inBullet_) bullet.addRigidBody(body_.get());
  // Put at its pose again, even where that pose is unchanged: its shape is new.
  const btTransform pose = PoseTransform() * centerOfMass_;
  PlaceAt(*body_, pose);
  bulletPose_ = pose;
  writtenPosition_ = GetTransform().GetPosition();
  writtenRotation_ = GetTransform().GetRotation();
  // Adding the body took its bounds at the old pose, so they are refreshed after placing it.
  if (inBullet_) bullet.updateSingleAabb(body_.get());
}

// Follows solids on child objects that moved relative to the body, leaving mass and mass centre as
// they were. Needs one compound child per solid, so Rebuild has to run first after solids are
// added.
void Rigidbody::SyncCompound() {
  if (direct_) return;
  bool changed = false;
  const btTransform toCenter = (PoseTransform() * centerOfMass_).inverse();
  for (size_t i = 0; i < solids_.size(); ++i) {
    const Collider& collider = *solids_[i];
    if (&collider.GetGameObject() == &GetGameObject()) continue;  // fixed in the body's frame
    const btTransform local = toCenter * collider.GetBulletPose();
    if (!(local == compound_->getChildTransform(static_cast<int>(i)))) {
      // The false puts off the compound's bounds, which are then recomputed once after the loop
      // instead of per child.
      compound_->updateChildTransform(static_cast<int>(i), local, false);
      changed = true;
    }
  }
  if (changed) compound_->recalculateLocalAabb();
}

void Rigidbody::SetInBullet(bool inBullet) {
  if (inBullet == inBullet_) return;
  if (inBullet) {
    physics_->GetBulletWorld().addRigidBody(body_.get());
  } else {
    physics_->GetBulletWorld().removeRigidBody(body_.get());
  }
  inBullet_ = inBullet;
}

// True tells the caller that an order by depth, parents before children, may no longer hold.
bool Rigidbody::UpdateDepth() {
  const int depth = DepthOf(GetTransform());
  if (depth == depth_) return false;
  depth_ = depth;
  return true;
}

void Rigidbody::SyncToTransform() {
  // Taken now because the flags are cleared below, before the result is last used.
  const bool moveTo = hasMoveTarget_ || hasMoveRotationTarget_;
  // A kinematic body without colliders or joints, moved only through its transform, can push
  // nothing: it stays out of the step, at rest, until that changes.
  const bool idle = isKinematic_ && !inBullet_ && carried_.empty() && solids_.empty() && !moveTo;
  if (idle) {
    if (!idle_) {
      idle_ = true;
      body_->setLinearVelocity(btVector3(0, 0, 0));
      body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    // The transform already holds the pose, so there is nothing to write back.
    moved_ = false;
    return;
  }
  Transform& transform = GetTransform();
  // Position and rotation are chosen separately: with only a position target, the rotation still
  // comes from the transform.
  Vector3 position = hasMoveTarget_ ? moveTarget_ : transform.GetPosition();
  Quaternion rotation = hasMoveRotationTarget_ ? moveRotationTarget_ : transform.GetRotation();
  hasMoveTarget_ = hasMoveRotationTarget_ = false;
  if (isKinematic_) {
    if (idle_) {
      // Back in the step from where its transform is: its first velocity is its first move.
      idle_ = false;
      // While idle the Bullet pose went stale. If it stayed at x = 0 while the transform went to
      // 10, a MovePosition to 10.1 in 0.02 s would give speed 505; placed here first, it gives 5.
      PlaceAt(*body_, PoseTransform() * centerOfMass_);
    }
    bulletPose_ = bullet::ToBt(position, rotation) * centerOfMass_;  // Bullet derives the push velocity
    // Only a move target is news to the transform; a pose taken from the transform needs no
    // write-back.
    moved_ = moveTo;
  } else if (moveTo || position != writtenPosition_ || rotation != writtenRotation_) {
    // A dynamic body left where the last step put it needs no pose at all.
    const btTransform pose = bullet::ToBt(position, rotation) * centerOfMass_;
    PlaceAt(*body_, pose);
    bulletPose_ = pose;
    // After a target the old written pose is kept, so WriteBack sees the difference and brings the
    // new pose to the transform.
    if (!moveTo) {
      writtenPosition_ = position;
      writtenRotation_ = rotation;
    }
  }
}

// Kinematic ones take their new pose and derive their velocity, dynamic ones gather gravity.
void Rigidbody::GatherForces(float seconds) {
  if (body_->isKinematicObject()) {
    body_->saveKinematicState(seconds);
  } else {
    body_->applyGravity();
  }
}

// Damping, then the solver's velocity update from the gathered forces.
void Rigidbody::UpdateVelocity(float seconds) {
  btRigidBody& rigid = *body_;
  // A kinematic body's velocity was derived from its poses in GatherForces and must not be damped.
  if (rigid.isStaticOrKinematicObject()) return;
  // Damping by 0 scales by exactly 1 and a body without spin keeps its zero spin: skipped, no bit changes.
  const bool spinning = !rigid.getAngularVelocity().isZero();
  if (rigid.getLinearDamping() != 0 || (spinning && rigid.getAngularDamping() != 0)) rigid.applyDamping(seconds);
  // Adding zero is not idle: it turns a negative zero into a positive one, so dropping it would
  // change bits.
  btVector3 linear = rigid.getLinearVelocity() + btVector3(0, 0, 0);
  btVector3 angular = rigid.getAngularVelocity() + btVector3(0, 0, 0);
  if (rigid.getInvMass() != 0) {
    // Force 10 on mass 2 over 0.02 s adds 0.1. The order of the factors affects rounding, so it
    // matters for equal results.
    btVector3 force = rigid.getTotalForce() * rigid.getInvMass() * seconds;
    btVector3 torque = rigid.getTotalTorque() * rigid.getInvInertiaTensorWorld() * seconds;
    // Without spin the gyroscopic impulse is a zero, which adds nothing to the sum below.
    if (spinning && (rigid.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)) {
      torque += rigid.computeGyroscopicImpulseImplicit_Body(seconds);
    }
    linear += force;
    angular += torque;
  }
  rigid.setLinearVelocity(linear);
  rigid.setAngularVelocity(angular);
}

// The exponential-map integration and the motion state's pose.
void Rigidbody::Integrate(float seconds, float syncTime) {
  btRigidBody& rigid = *body_;
  if (rigid.isStaticOrKinematicObject()) {
    rigid.clearForces();
    return;
  }
  // A full hit fraction lets the pose below advance by the whole syncTime.
  rigid.setHitFraction(1.0f);
  btTransform predicted;
  rigid.predictIntegratedTransform(seconds, predicted);
  // Also refreshes the interpolation pose and velocities and the world inertia, so it must run
  // before the pose is extrapolated from them.
  rigid.proceedToTransform(predicted);
  btTransform synced;
  btTransformUtil::integrateTransform(rigid.getInterpolationWorldTransform(), rigid.getInterpolationLinearVelocity(),
                                      rigid.getInterpolationAngularVelocity(), syncTime * rigid.getHitFraction(),
                                      synced);
  // Called directly, as Bullet would call the motion state, so WriteBack treats both kinds of body
  // alike.
  setWorldTransform(synced);
  rigid.clearForces();
}

// Carries a collider's pose along to where a MovePosition or MoveRotation takes its kinematic
// body, while the transform is still at the old pose. With the body going from x = 0 to 1, a
// collider at x = 2 is placed at 3. Otherwise the arguments stay unchanged.
void Rigidbody::ToStepPose(Vector3& position, Quaternion& rotation) const {
  if (!isKinematic_ || !moved_) return;
  const btTransform bodyNow = PoseTransform();
  const btTransform bodyNext = bulletPose_ * centerOfMass_.inverse();
  const btTransform next = bodyNext * bodyNow.inverse() * bullet::ToBt(position, rotation);
  position = bullet::FromBt(next.getOrigin());
  rotation = bullet::FromBt(next.getRotation());
}

void Rigidbody::WriteBack() {
  if (!moved_) return;
  moved_ = false;
  // Takes the centre-of-mass offset out again to get the object's own pose.
  const btTransform pose = bulletPose_ * centerOfMass_.inverse();
  const Vector3 position = bullet::FromBt(pose.getOrigin());
  const Quaternion rotation = bullet::FromBt(pose.getRotation());
  // Bit for bit, so even a zero's sign reaches the transform as Bullet computed it.
  if (std::memcmp(&position, &writtenPosition_, sizeof position) == 0 &&
      std::memcmp(&rotation, &writtenRotation_, sizeof rotation) == 0) {
    return;
  }
  Transform& transform = GetTransform();
  transform.SetPositionAndRotation(position, rotation);
  // Read back rather than copied, because SyncToTransform compares with what the transform
  // returns; a rounding difference would look like a move by the game.
  writtenPosition_ = transform.GetPosition();
  writtenRotation_ = transform.GetRotation();
}

}  // namespace engine
