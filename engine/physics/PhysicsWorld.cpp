#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstring>

#include <LinearMath/btTransformUtil.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// What a Bullet collision object stands for (its user index). Triggers are not in Bullet.
enum Role : int {
  kBody = 1,         // a rigid body's compound of solid colliders; user pointer: Rigidbody
  kStaticSolid = 2,  // a solid collider without body; user pointer: Collider
};

const Rigidbody* OwnerOf(const btCollisionObject* object) {
  return object->getUserIndex() == kBody ? static_cast<const Rigidbody*>(object->getUserPointer()) : nullptr;
}

bool IsDynamic(const btCollisionObject* object) {
  return object->getUserIndex() == kBody && !object->isStaticOrKinematicObject();
}

// Layers of a Bullet object as bits (user index 2) and the layers they meet (user index 3).
void SetLayerBits(btCollisionObject& object, uint32_t layers, uint32_t meets) {
  object.setUserIndex2(static_cast<int>(layers));
  object.setUserIndex3(static_cast<int>(meets));
}

bool LayersMeet(const btCollisionObject* a, const btCollisionObject* b) {
  return (static_cast<uint32_t>(a->getUserIndex3()) & static_cast<uint32_t>(b->getUserIndex2())) != 0;
}

// Decides which pairs Bullet looks at: nothing meets itself, two solids meet only when one of
// them is moved by the simulation, and only when their layers meet.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (OwnerOf(a) == OwnerOf(b)) return false;  // both without body, or parts of one body
    return (IsDynamic(a) || IsDynamic(b)) && LayersMeet(a, b);
  }
};

// Whether a Bullet contact test found the two shapes overlapping.
struct OverlapResult : btCollisionWorld::ContactResultCallback {
  bool overlapping = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() < 0.0f) overlapping = true;
    return 0.0f;
  }
};

uint32_t LayerBit(uint32_t index, const CollisionLayers& layers) { return layers.IsEmpty() ? ~0u : 1u << index; }

btTransform ColliderPose(const Collider& collider) {
  const Transform& transform = collider.GetTransform();
  return bullet::ToBt(transform.TransformPoint(collider.GetCenter()), transform.GetRotation());
}

int DepthOf(const Transform& transform) {
  int depth = 0;
  for (const Transform* t = transform.GetParent(); t; t = t->GetParent()) ++depth;
  return depth;
}

std::pair<uint64_t, uint64_t> IdKey(const Collider& a, const Collider& b) {
  const uint64_t x = a.GetInstanceId();
  const uint64_t y = b.GetInstanceId();
  return x < y ? std::pair{x, y} : std::pair{y, x};
}

}  // namespace

// Lets the physics world prune ignored contacts and collect trigger overlaps between
// collision detection and the solver.
class PhysicsWorld::DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(PhysicsWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

  void performDiscreteCollisionDetection() override {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    owner_.AfterCollisionDetection();
  }

 private:
  PhysicsWorld& owner_;
};

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      dynamics_(std::make_unique<DynamicsWorld>(*this, dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                configuration_.get())) {
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  dynamics_->setGravity(bullet::ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
  while (!joints_.empty()) RemoveJoint(*joints_.back());
  while (!colliders_.empty()) RemoveCollider(*colliders_.back(), false);
  while (!bodies_.empty()) RemoveBody(*bodies_.back());
}

btDiscreteDynamicsWorld& PhysicsWorld::GetBulletWorld() { return *dynamics_; }

PhysicsWorld& PhysicsWorld::Of(World& world) {
  if (auto* physics = world.GetSystem<PhysicsWorld>()) return *physics;
  return world.AddSystem(std::make_unique<PhysicsWorld>());
}

void PhysicsWorld::PhysicsStep(World&, float fixedDeltaTime) {
  if (autoSimulation_) Simulate(fixedDeltaTime);
}

void PhysicsWorld::Simulate(float seconds) {
  if (!(seconds > 0.0f)) return;
  if (seconds != stepLength_) {
    stepLength_ = seconds;
    for (Rigidbody* body : bodies_) body->ApplySettings();  // drag depends on the step
  }
  SyncScene();
  triggers_.BeginStep();
  FindTriggerOverlaps();  // on the poses the step starts from
  BeforeBulletStep(seconds);
  dynamics_->stepSimulation(seconds, 0);
  IntegrateOwnBodies(seconds);
  WriteBack();
  triggers_.Report();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  dynamics_->setGravity(bullet::ToBt(gravity));
  for (Rigidbody* body : bodies_) body->ApplySettings();
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  if (ignore) {
    ignored_.insert(IdKey(a, b));
  } else {
    ignored_.erase(IdKey(a, b));
  }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return ignored_.count(IdKey(a, b)) > 0;
}

void PhysicsWorld::SetLayers(const CollisionLayers& layers) {
  CollisionLayers compiled = layers;
  compiled.Compile();  // bad layers leave the world's as they were
  layers_ = std::move(compiled);
  ++layersVersion_;
}

bool PhysicsWorld::IsUprightSolid(const Collider& collider) const {
  return !collider.isTrigger_ && layers_.IsUpright(collider.layerIndex_);
}

void PhysicsWorld::UpdateLayers(Collider& collider) {
  if (collider.layersVersion_ == layersVersion_) return;
  collider.layersVersion_ = layersVersion_;
  collider.layerIndex_ = layers_.IndexOf(collider.layer_);
  collider.shapeChanged_ = true;  // its Bullet object or body carries the layer bits
}

// Scene registration.

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.physics_) return;
  collider.physics_ = this;
  if (collider.sequence_ == 0) collider.sequence_ = nextSequence_++;
  collider.physicsIndex_ = colliders_.size();
  colliders_.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider, bool endOverlaps) {
  if (collider.physics_ != this) return;
  collider.physics_ = nullptr;
  Collider* last = colliders_.back();
  colliders_[collider.physicsIndex_] = last;
  last->physicsIndex_ = collider.physicsIndex_;
  colliders_.pop_back();
  // Told while it still knows its body; a callback may even enable it again.
  if (endOverlaps) triggers_.EndOverlapsOf(collider);
  if (!collider.physics_) Detach(collider);
}

void PhysicsWorld::ForgetCollider(const Collider& collider) {
  const uint64_t id = collider.GetInstanceId();
  std::erase_if(ignored_, [id](const auto& key) { return key.first == id || key.second == id; });
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.physics_) return;
  body.physics_ = this;
  body.compound_ = std::make_unique<btCompoundShape>();
  body.centerOfMass_.setIdentity();
  body.bulletPose_ = body.PoseTransform();
  body.body_ = std::make_unique<btRigidBody>(
      btRigidBody::btRigidBodyConstructionInfo(body.mass_, &body, body.compound_.get(), btVector3(0, 0, 0)));
  body.body_->setUserIndex(kBody);
  body.body_->setUserPointer(&body);
  body.writtenPosition_ = body.GetTransform().GetPosition();
  body.writtenRotation_ = body.GetTransform().GetRotation();
  body.massChanged_ = true;
  body.depth_ = DepthOf(body.GetTransform());
  body.ApplySettings();
  body.inBullet_ = false;  // placed at the next step, by its colliders
  body.idle_ = false;
  bodies_.push_back(&body);
  bodiesUnordered_ = true;
  bodyByTransform_[&body.GetTransform()] = &body;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (body.physics_ != this) return;
  ReleaseJointsOf(body);
  // Its colliders look for their new place at the next step.
  for (Collider* collider : std::vector<Collider*>(body.solids_)) Detach(*collider);
  for (Collider* collider : std::vector<Collider*>(body.carried_)) Detach(*collider);
  if (body.inBullet_) dynamics_->removeRigidBody(body.body_.get());
  body.inBullet_ = false;
  body.body_.reset();
  body.compound_.reset();
  body.physics_ = nullptr;
  bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &body));
  bodyByTransform_.erase(&body.GetTransform());
}

void PhysicsWorld::SetBodyKinematic(Rigidbody& body) {
  if (body.physics_ != this) return;
  ReleaseJointsOf(body);
  if (body.inBullet_) dynamics_->removeRigidBody(body.body_.get());
  body.idle_ = false;
  body.ApplySettings();
  body.body_->setLinearVelocity(btVector3(0, 0, 0));
  body.body_->setAngularVelocity(btVector3(0, 0, 0));
  if (body.inBullet_) dynamics_->addRigidBody(body.body_.get());
  Teleport(body);
}

void PhysicsWorld::Teleport(Rigidbody& body) {
  if (!body.body_) return;
  body.writtenPosition_ = body.GetTransform().GetPosition();
  body.writtenRotation_ = body.GetTransform().GetRotation();
  const btTransform pose = body.PoseTransform() * body.centerOfMass_;
  // A pose set again unchanged (a turn that has arrived) costs nothing.
  if (pose == body.body_->getWorldTransform() && pose == body.body_->getInterpolationWorldTransform() &&
      pose == body.bulletPose_) {
    return;
  }
  // Its bounds follow in the step, which updates every body's bounds before it looks for pairs;
  // nothing reads Bullet's broadphase in between (a body turned every frame paid for it twice).
  body.body_->setWorldTransform(pose);
  body.body_->setInterpolationWorldTransform(pose);
  body.bulletPose_ = pose;
}

// Bringing Bullet up to date with the scene.

Rigidbody* PhysicsWorld::FindOwner(const Transform& transform) const {
  if (bodyByTransform_.empty()) return nullptr;
  for (const Transform* t = &transform; t; t = t->GetParent()) {
    auto it = bodyByTransform_.find(t);
    if (it != bodyByTransform_.end()) return it->second;
  }
  return nullptr;
}

void PhysicsWorld::SyncScene() {
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& collider = *colliders_[i];
    UpdateLayers(collider);
    Rigidbody* owner = FindOwner(collider.GetTransform());
    if (!collider.attached_ || owner != collider.owner_ || collider.shapeChanged_ ||
        collider.GetTransform().GetLossyScale() != collider.builtScale_) {
      Detach(collider);
      Attach(collider, owner);
    }
  }
  for (Rigidbody* body : bodies_) {
    if (body->massChanged_) {
      RebuildBody(*body);
    } else if (body->inBullet_) {
      SyncCompound(*body);
    }
    PlaceBody(*body);
  }
  for (Collider* collider : colliders_) {
    if (collider->object_) SyncOwnObject(*collider);
  }
  for (Rigidbody* body : bodies_) SyncBody(*body);
  if (bodiesUnordered_) {
    std::stable_sort(bodies_.begin(), bodies_.end(), [](auto* a, auto* b) { return a->depth_ < b->depth_; });
    bodiesUnordered_ = false;
  }
  for (CharacterJoint* joint : joints_) joint->Build(*this);
}

bool PhysicsWorld::JointWants(const Rigidbody& body) const {
  for (const CharacterJoint* joint : joints_) {
    if (&joint->GetGameObject() == &body.GetGameObject() || joint->connectedBody.Get() == &body) return true;
  }
  return false;
}

void PhysicsWorld::PlaceBody(Rigidbody& body) {
  const bool wanted = body.bulletSolids_ || (!joints_.empty() && JointWants(body));
  if (wanted == body.inBullet_) return;
  if (wanted) {
    dynamics_->addRigidBody(body.body_.get());
  } else {
    ReleaseJointsOf(body);
    dynamics_->removeRigidBody(body.body_.get());
  }
  body.inBullet_ = wanted;
}

void PhysicsWorld::Attach(Collider& collider, Rigidbody* owner) {
  collider.builtScale_ = collider.GetTransform().GetLossyScale();
  collider.shape_ = collider.CreateShape(collider.builtScale_);
  collider.shapeChanged_ = false;
  collider.owner_ = owner;
  collider.attached_ = true;
  if (collider.isTrigger_) {
    if (owner) owner->carried_.push_back(&collider);
    return;  // the trigger search finds its overlaps; Bullet never sees it
  }
  const bool upright = IsUprightSolid(collider);
  if (upright && !collider.StandsUpright()) {
    Log::Error("physics: '", collider.GetName(), "' has a solid collider in upright layer '", collider.layer_,
               "' that is not a sphere or a capsule along y; it meets nothing");
  }
  if (owner) {
    owner->solids_.push_back(&collider);
    owner->massChanged_ = true;
    return;
  }
  if (upright) return;  // pushed apart by the physics world, never in Bullet
  collider.object_ = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *collider.object_;
  object.setCollisionShape(collider.shape_.get());
  object.setUserPointer(&collider);
  object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  object.setUserIndex(kStaticSolid);
  SetLayerBits(object, LayerBit(collider.layerIndex_, layers_),
               layers_.IsEmpty() ? ~0u : layers_.MaskOf(collider.layerIndex_));
  object.setActivationState(DISABLE_DEACTIVATION);
  const btTransform pose = ColliderPose(collider);
  object.setWorldTransform(pose);
  object.setInterpolationWorldTransform(pose);
  dynamics_->addCollisionObject(&object);
}

void PhysicsWorld::Detach(Collider& collider) {
  if (!collider.attached_) return;
  if (collider.object_) {
    dynamics_->removeCollisionObject(collider.object_.get());
    collider.object_.reset();
  }
  if (Rigidbody* owner = collider.owner_) {
    auto& solids = owner->solids_;
    if (auto it = std::find(solids.begin(), solids.end(), &collider); it != solids.end()) {
      const auto index = static_cast<int>(it - solids.begin());
      if (owner->direct_) {
        // The body must not keep the shape about to go; Bullet wants it out of the world for that.
        if (owner->inBullet_) dynamics_->removeRigidBody(owner->body_.get());
        owner->body_->setCollisionShape(owner->compound_.get());
        owner->direct_ = false;
        if (owner->inBullet_) dynamics_->addRigidBody(owner->body_.get());
      } else if (index < owner->compound_->getNumChildShapes()) {
        owner->compound_->removeChildShapeByIndex(index);  // swaps the last child into the hole
      }
      *it = solids.back();
      solids.pop_back();
      owner->massChanged_ = true;
    }
    std::erase(owner->carried_, &collider);
  }
  collider.shape_.reset();
  collider.owner_ = nullptr;
  collider.attached_ = false;
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
  ReleaseJointsOf(body);
  if (body.inBullet_) dynamics_->removeRigidBody(body.body_.get());
  body.solidLayers_ = layers_.IsEmpty() ? ~0u : 0u;
  body.solidMeets_ = layers_.IsEmpty() ? ~0u : 0u;
  if (!layers_.IsEmpty()) {
    for (Collider* collider : body.solids_) {
      body.solidLayers_ |= 1u << collider->layerIndex_;
      body.solidMeets_ |= layers_.MaskOf(collider->layerIndex_);
    }
  }
  SetLayerBits(*body.body_, body.solidLayers_, body.solidMeets_);
  const auto uprights = std::count_if(body.solids_.begin(), body.solids_.end(),
                                      [this](const Collider* collider) { return IsUprightSolid(*collider); });
  body.bulletSolids_ = uprights < static_cast<std::ptrdiff_t>(body.solids_.size());
  if (uprights > 0 && body.bulletSolids_) {
    Log::Warning("physics: '", body.GetName(), "' has solid colliders in upright and other layers; ",
                 "Bullet moves it and its upright ones meet nothing");
  }

  const btTransform toLocal = body.PoseTransform().inverse();
  std::vector<btTransform> local;
  for (Collider* collider : body.solids_) local.push_back(toLocal * ColliderPose(*collider));
  auto compound = std::make_unique<btCompoundShape>();
  body.direct_ = body.solids_.size() == 1 && &body.solids_[0]->GetGameObject() == &body.GetGameObject();
  if (body.direct_) {
    // One collider on the body's own object: Bullet takes its shape as it is, the cheapest case.
    body.centerOfMass_ = local[0];
    body.body_->setCollisionShape(body.solids_[0]->shape_.get());
  } else {
    // The centre of mass sits at the volume-weighted middle of the solid colliders.
    btVector3 weighted(0, 0, 0);
    float volume = 0.0f;
    for (size_t i = 0; i < local.size(); ++i) {
      const float v = body.solids_[i]->Volume(body.solids_[i]->builtScale_);
      weighted += local[i].getOrigin() * v;
      volume += v;
    }
    body.centerOfMass_.setIdentity();
    if (volume > 0.0f) body.centerOfMass_.setOrigin(weighted / volume);
    const btTransform fromCenter = body.centerOfMass_.inverse();
    for (size_t i = 0; i < body.solids_.size(); ++i) {
      compound->addChildShape(fromCenter * local[i], body.solids_[i]->shape_.get());
    }
    body.body_->setCollisionShape(compound.get());
  }
  body.compound_ = std::move(compound);
  body.ApplySettings();
  body.massChanged_ = false;
  ++body.generation_;

  if (body.inBullet_) dynamics_->addRigidBody(body.body_.get());
  // Put at its pose again, even where that pose is unchanged: its shape is new.
  const btTransform pose = body.PoseTransform() * body.centerOfMass_;
  body.body_->setWorldTransform(pose);
  body.body_->setInterpolationWorldTransform(pose);
  body.bulletPose_ = pose;
  body.writtenPosition_ = body.GetTransform().GetPosition();
  body.writtenRotation_ = body.GetTransform().GetRotation();
  if (body.inBullet_) dynamics_->updateSingleAabb(body.body_.get());
}

void PhysicsWorld::SyncCompound(Rigidbody& body) {
  // Solid colliders on descendants move with animation; keep their place in the compound.
  if (body.direct_) return;
  bool changed = false;
  const btTransform toCenter = (body.PoseTransform() * body.centerOfMass_).inverse();
  for (size_t i = 0; i < body.solids_.size(); ++i) {
    Collider& collider = *body.solids_[i];
    if (&collider.GetGameObject() == &body.GetGameObject()) continue;  // fixed in the body's frame
    const btTransform local = toCenter * ColliderPose(collider);
    if (!(local == body.compound_->getChildTransform(static_cast<int>(i)))) {
      body.compound_->updateChildTransform(static_cast<int>(i), local, false);
      changed = true;
    }
  }
  if (changed) body.compound_->recalculateLocalAabb();
}

void PhysicsWorld::SyncOwnObject(Collider& collider) {
  const btTransform pose = ColliderPose(collider);
  if (pose == collider.object_->getWorldTransform()) return;
  collider.object_->setWorldTransform(pose);
  collider.object_->setInterpolationWorldTransform(pose);
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
  const int depth = DepthOf(body.GetTransform());
  if (depth != body.depth_) {
    body.depth_ = depth;
    bodiesUnordered_ = true;
  }
  const bool moveTo = body.hasMoveTarget_ || body.hasMoveRotationTarget_;
  // A kinematic body without colliders or joints, moved only through its transform, can push
  // nothing: it stays out of the step, at rest, until that changes.
  const bool idle = body.isKinematic_ && !body.inBullet_ && body.carried_.empty() && body.solids_.empty() && !moveTo;
  if (idle) {
    if (!body.idle_) {
      body.idle_ = true;
      body.body_->setLinearVelocity(btVector3(0, 0, 0));
      body.body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    body.moved_ = false;
    return;
  }
  Transform& transform = body.GetTransform();
  Vector3 position = body.hasMoveTarget_ ? body.moveTarget_ : transform.GetPosition();
  Quaternion rotation = body.hasMoveRotationTarget_ ? body.moveRotationTarget_ : transform.GetRotation();
  body.hasMoveTarget_ = body.hasMoveRotationTarget_ = false;
  if (body.isKinematic_) {
    if (body.idle_) {
      // Back in the step from where its transform is: its first velocity is its first move.
      body.idle_ = false;
      const btTransform pose = body.PoseTransform() * body.centerOfMass_;
      body.body_->setWorldTransform(pose);
      body.body_->setInterpolationWorldTransform(pose);
    }
    body.bulletPose_ = bullet::ToBt(position, rotation) * body.centerOfMass_;  // Bullet derives the push velocity
    body.moved_ = moveTo;
  } else if (moveTo || position != body.writtenPosition_ || rotation != body.writtenRotation_) {
    // A dynamic body left where the last step put it needs no pose at all.
    const btTransform pose = bullet::ToBt(position, rotation) * body.centerOfMass_;
    body.body_->setWorldTransform(pose);
    body.body_->setInterpolationWorldTransform(pose);
    body.bulletPose_ = pose;
    if (!moveTo) {
      body.writtenPosition_ = position;
      body.writtenRotation_ = rotation;
    }
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* body : bodies_) {
    if (!body->moved_) continue;
    body->moved_ = false;
    const btTransform pose = body->bulletPose_ * body->centerOfMass_.inverse();
    const Vector3 position = bullet::FromBt(pose.getOrigin());
    const Quaternion rotation = bullet::FromBt(pose.getRotation());
    // Bit for bit, so even a zero's sign reaches the transform as Bullet computed it.
    if (std::memcmp(&position, &body->writtenPosition_, sizeof position) == 0 &&
        std::memcmp(&rotation, &body->writtenRotation_, sizeof rotation) == 0) {
      continue;
    }
    Transform& transform = body->GetTransform();
    transform.SetPositionAndRotation(position, rotation);
    body->writtenPosition_ = transform.GetPosition();
    body->writtenRotation_ = transform.GetRotation();
  }
}

// Joints.

void PhysicsWorld::AddJoint(CharacterJoint& joint) {
  if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(CharacterJoint& joint) {
  joint.Release(*this);
  joint.physics_ = nullptr;
  std::erase(joints_, &joint);
}

void PhysicsWorld::ReleaseJointsOf(Rigidbody& body) {
  for (CharacterJoint* joint : joints_) {
    if (joint->Uses(body)) joint->Release(*this);
  }
}

// Contacts and overlaps.

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int childIndex) const {
  if (object->getUserIndex() != kBody) return static_cast<Collider*>(object->getUserPointer());
  const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
  if (body->direct_) return body->solids_.empty() ? nullptr : body->solids_[0];
  if (childIndex < 0 || childIndex >= static_cast<int>(body->solids_.size())) return nullptr;
  return body->solids_[childIndex];
}

void PhysicsWorld::AfterCollisionDetection() {
  if (ignored_.empty()) return;
  const int count = dispatcher_->getNumManifolds();
  for (int m = 0; m < count; ++m) {
    btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    for (int p = manifold->getNumContacts() - 1; p >= 0; --p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      Collider* colliderA = ColliderAt(a, point.m_index0);
      Collider* colliderB = ColliderAt(b, point.m_index1);
      if (colliderA && colliderB && ignored_.count(IdKey(*colliderA, *colliderB))) manifold->removeContactPoint(p);
    }
  }
}

// Bodies Bullet does not simulate go through the same steps as its own, in the same order:
// kinematic ones take their new pose and derive their velocity, dynamic ones gather gravity.
void PhysicsWorld::BeforeBulletStep(float seconds) {
  for (Rigidbody* body : bodies_) {
    if (body->inBullet_ || body->idle_) continue;
    btRigidBody& rigid = *body->body_;
    if (rigid.isKinematicObject()) {
      rigid.saveKinematicState(seconds);
    } else {
      rigid.applyGravity();
    }
  }
}

// What Bullet's world does for its bodies: damping, the solver's velocity update from the
// gathered forces, the contacts (here only those of upright colliders), the exponential-map
// integration, and the motion state's pose, all through Bullet's own functions.
void PhysicsWorld::IntegrateOwnBodies(float seconds) {
  for (Rigidbody* body : bodies_) {
    if (body->inBullet_ || body->idle_) continue;
    btRigidBody& rigid = *body->body_;
    if (rigid.isStaticOrKinematicObject()) continue;
    // Damping by 0 scales by exactly 1 and a body without spin keeps its zero spin: skipped, no bit changes.
    const bool spinning = !rigid.getAngularVelocity().isZero();
    if (rigid.getLinearDamping() != 0 || (spinning && rigid.getAngularDamping() != 0)) rigid.applyDamping(seconds);
    btVector3 linear = rigid.getLinearVelocity() + btVector3(0, 0, 0);
    btVector3 angular = rigid.getAngularVelocity() + btVector3(0, 0, 0);
    if (rigid.getInvMass() != 0) {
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
  PushUprightsApart(seconds);
  const btScalar syncTime = dynamics_->getLatencyMotionStateInterpolation() ? btScalar(0) : btScalar(seconds);
  for (Rigidbody* body : bodies_) {
    if (body->inBullet_ || body->idle_) continue;
    btRigidBody& rigid = *body->body_;
    if (rigid.isStaticOrKinematicObject()) {
      rigid.clearForces();
      continue;
    }
    rigid.setHitFraction(1.0f);
    btTransform predicted;
    rigid.predictIntegratedTransform(seconds, predicted);
    rigid.proceedToTransform(predicted);
    btTransform synced;
    btTransformUtil::integrateTransform(rigid.getInterpolationWorldTransform(), rigid.getInterpolationLinearVelocity(),
                                        rigid.getInterpolationAngularVelocity(), syncTime * rigid.getHitFraction(),
                                        synced);
    body->setWorldTransform(synced);
    rigid.clearForces();
  }
}

// Upright colliders on the poses the step starts from, kinematic ones where they are going; the
// solver's velocities and pushes are written back as Bullet's solver writes back its bodies.
void PhysicsWorld::PushUprightsApart(float seconds) {
  uprights_.Clear();
  uprightBodies_.clear();
  const auto addShape = [this](const Collider& collider, uint32_t body) {
    if (!collider.StandsUpright()) return;
    TriggerVolume volume;
    Vector3 position;
    Quaternion rotation;
    ColliderStepPose(collider, position, rotation);
    collider.DescribeVolume(volume, position, rotation, collider.builtScale_);
    uprights_.AddShape({&collider, collider.sequence_, volume.from, volume.to, volume.radius, body});
  };
  for (Rigidbody* body : bodies_) {
    if (body->inBullet_ || body->idle_ || body->solids_.empty()) continue;
    const btRigidBody& rigid = *body->body_;
    UprightContacts::Body entry;
    entry.velocity = bullet::FromBt(rigid.getLinearVelocity());
    entry.axes = bullet::FromBt(rigid.getLinearFactor());
    entry.inverseMass = rigid.getInvMass();
    const uint32_t index = uprights_.AddBody(entry);
    uprightBodies_.push_back(body);
    for (const Collider* collider : body->solids_) addShape(*collider, index);
  }
  if (uprightBodies_.empty()) return;
  for (const Collider* collider : colliders_) {
    if (collider->attached_ && !collider->owner_ && IsUprightSolid(*collider)) {
      addShape(*collider, UprightContacts::kNoBody);
    }
  }
  // Shapes of one layer that meets itself, with no pair ignored, all may touch: no filter to call.
  const std::vector<UprightContacts::Shape>& shapes = uprights_.GetShapes();
  const uint32_t layer = shapes.empty() ? 0 : shapes.front().collider->layerIndex_;
  bool oneLayer = !shapes.empty() && ignored_.empty() && layers_.Meet(layer, layer);
  for (const UprightContacts::Shape& shape : shapes) {
    oneLayer = oneLayer && shape.collider->layerIndex_ == layer;
  }
  UprightContacts::PairFilter filter;
  if (!oneLayer) {
    filter = [this](const UprightContacts::Shape& a, const UprightContacts::Shape& b) {
      if (!layers_.Meet(a.collider->layerIndex_, b.collider->layerIndex_)) return false;
      return ignored_.empty() || !ignored_.count(IdKey(*a.collider, *b.collider));
    };
  }
  uprights_.Solve(seconds, filter);
  for (uint32_t i = 0; i < uprightBodies_.size(); ++i) {
    btRigidBody& rigid = *uprightBodies_[i]->body_;
    if (rigid.isStaticOrKinematicObject()) continue;
    const UprightContacts::Body& solved = uprights_.GetBody(i);
    rigid.setLinearVelocity(bullet::ToBt(solved.velocity));
    if (solved.push == Vector3(0.0f)) continue;
    btTransform pushed;
    btTransformUtil::integrateTransform(rigid.getWorldTransform(), bullet::ToBt(solved.push), btVector3(0, 0, 0),
                                        seconds, pushed);
    rigid.setWorldTransform(pushed);
  }
}

// Where a collider is for this step's overlaps: with a kinematic body moved by MovePosition,
// where that move puts it.
bool PhysicsWorld::ColliderStepPose(const Collider& collider, Vector3& position, Quaternion& rotation) const {
  const Transform& transform = collider.GetTransform();
  position = transform.TransformPoint(collider.GetCenter());
  rotation = transform.GetRotation();
  const Rigidbody* owner = collider.owner_;
  if (!owner || !owner->isKinematic_ || !owner->moved_) return true;
  const btTransform bodyNow = owner->PoseTransform();
  const btTransform bodyNext = owner->bulletPose_ * owner->centerOfMass_.inverse();
  const btTransform next = bodyNext * bodyNow.inverse() * bullet::ToBt(position, rotation);
  position = bullet::FromBt(next.getOrigin());
  rotation = bullet::FromBt(next.getRotation());
  return true;
}

void PhysicsWorld::FindTriggerOverlaps() {
  grid_.Clear();
  bool anyTrigger = false;
  uint32_t triggerMeets = 0;  // layers some trigger meets: only those solids need a place
  for (const Collider* collider : colliders_) {
    if (!collider->isTrigger_ || !collider->attached_) continue;
    anyTrigger = true;
    triggerMeets |= layers_.IsEmpty() ? ~0u : layers_.MaskOf(collider->layerIndex_);
  }
  if (!anyTrigger) return;
  for (Collider* collider : colliders_) {
    if (!collider->attached_) continue;
    if (!collider->isTrigger_ && !((triggerMeets >> (layers_.IsEmpty() ? 0 : collider->layerIndex_)) & 1u)) continue;
    TriggerVolume volume;
    volume.collider = collider;
    volume.trigger = collider->isTrigger_;
    Vector3 position;
    Quaternion rotation;
    ColliderStepPose(*collider, position, rotation);
    collider->DescribeVolume(volume, position, rotation, collider->builtScale_);
    grid_.Add(volume);
  }
  grid_.FindOverlaps(
      [this](const TriggerVolume& a, const TriggerVolume& b) {
        const Collider& x = *a.collider;
        const Collider& y = *b.collider;
        if (x.owner_ == y.owner_) return false;  // both without body, or parts of one body
        if (!layers_.Meet(x.layerIndex_, y.layerIndex_)) return false;
        return ignored_.empty() || !ignored_.count(IdKey(x, y));
      },
      [this](const TriggerVolume& a, const TriggerVolume& b) {
        btCollisionObject objectA;
        btCollisionObject objectB;
        for (auto [object, volume] : {std::pair{&objectA, &a}, std::pair{&objectB, &b}}) {
          Vector3 position;
          Quaternion rotation;
          ColliderStepPose(*volume->collider, position, rotation);
          object->setCollisionShape(volume->collider->shape_.get());
          object->setWorldTransform(bullet::ToBt(position, rotation));
        }
        OverlapResult result;
        dynamics_->contactPairTest(&objectA, &objectB, result);
        return result.overlapping;
      },
      [this](Collider& a, Collider& b) { triggers_.Found(a, b); });
}

}  // namespace engine
